/*
 * Tests for TXmlObjectNode, using a small Sample type that saves and loads four typed values under
 * a "sample" child element. Saving goes through ForSave and loading through ForLoad, and the two
 * tests check the results from both sides. The first test shows that a second save replaces the
 * first save's values instead of adding more elements, and that loading reads the values back. The
 * second test shows that a missing element, a null parent or text that does not convert leaves the
 * object's fields as they were.
 */
#include "persist/XmlObjectNode.h"

#include <gtest/gtest.h>

using namespace pelkaron;

namespace {

// A model object persisted by the object-node rule.
struct Sample {
    std::string name = "C-1";
    // The sum 0.1 + 0.2 does not equal 0.3 exactly as a double, so any trip through four-decimal
    // text would change it, and the exact comparison of the default would then fail.
    double height = 0.1 + 0.2;
    int rows = 3;
    bool wet = false;

    void SaveToXML(TXMLFile& xml, pugi::xml_node parent) const
    {
        const TXmlObjectNode node = TXmlObjectNode::ForSave(xml, parent, "sample");
        node.SaveText("name", name);
        // "%0.4f" writes 1.25 as "1.2500", which reads back exactly. The default 0.1 + 0.2 would
        // be written as "0.3000" and would not read back equal.
        node.SaveFloat("height", "%0.4f", height);
        node.SaveInt("rows", rows);
        node.SaveBool("wet", wet);
    }
    void LoadFromXML(TXMLFile& xml, pugi::xml_node parent)
    {
        const TXmlObjectNode node = TXmlObjectNode::ForLoad(xml, parent, "sample");
        node.LoadText("name", name);
        node.LoadFloat("height", height);
        node.LoadInt("rows", rows);
        node.LoadBool("wet", wet);
    }
};

} // namespace

TEST(XmlObjectNode, SavingTwiceReplacesValuesAndLoadingReadsThemBack)
{
    TXMLFile xml;
    pugi::xml_node root = xml.NewDocument("datafile", "p", "1");
    Sample a;
    a.SaveToXML(xml, root);
    a.name = "C-2";
    a.height = 1.25;
    a.rows = 6;
    a.wet = true;
    a.SaveToXML(xml, root);
    // After two saves there is still one "sample" element, so ForSave found and reused the
    // existing element instead of appending a new one.
    ASSERT_EQ(xml.CollectChildren(root, "sample").size(), 1u);
    const pugi::xml_node node = xml.FindPath(root, {"sample"}, false);
    // Inside that element, each value was overwritten in place rather than written a second time.
    EXPECT_EQ(xml.CollectChildren(node, "rows").size(), 1u);

    Sample b;
    b.LoadFromXML(xml, root);
    EXPECT_EQ(b.name, "C-2");
    EXPECT_EQ(b.height, 1.25);
    EXPECT_EQ(b.rows, 6);
    EXPECT_TRUE(b.wet);
}

TEST(XmlObjectNode, MissingNodesAndValuesLeaveTheObjectAsItIs)
{
    TXMLFile xml;
    pugi::xml_node root = xml.NewDocument("datafile", "p", "1");
    Sample unchanged;
    const Sample before;

    unchanged.LoadFromXML(xml, root); // no "sample" element
    unchanged.LoadFromXML(xml, {});   // no parent
    Sample{}.SaveToXML(xml, {});      // nothing written anywhere
    // A save with a null parent adds nothing to the document, so the root stays without children.
    EXPECT_FALSE(root.first_child());
    EXPECT_FALSE(xml.FindPath(root, {"sample"}, false)) << "loading never creates the node";

    // The element is now created on purpose, holding only an unconvertible "rows" text. "name",
    // "height" and "wet" have no children at all.
    pugi::xml_node node = xml.FindPath(root, {"sample"}, true);
    xml.WriteText(node, "rows", true, "many"); // does not convert
    unchanged.LoadFromXML(xml, root);
    EXPECT_EQ(unchanged.name, before.name);
    EXPECT_EQ(unchanged.height, before.height) << "the default comes back exactly";
    EXPECT_EQ(unchanged.rows, before.rows);
    EXPECT_EQ(unchanged.wet, before.wet);

    // Under wraps an existing node directly, without looking up a "sample" child first.
    const TXmlObjectNode under = TXmlObjectNode::Under(xml, node);
    int rows = 1;
    under.LoadInt("rows", rows);
    EXPECT_EQ(rows, 1);
    // Under on a null node converts to false, so callers can test it before loading.
    EXPECT_FALSE(TXmlObjectNode::Under(xml, {}));
}
