// INI text (range files, the refrigerant data file, settings): the document
// gives the text back byte for byte, the quick key scan agrees with the
// document, and written keys read back.

#include "FuzzSupport.h"

#include "persist/IniDocument.h"
#include "persist/IniFile.h"

using namespace pelkaron;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::Bytes(data, size);

    TIniDocument doc(text);
    FUZZ_CHECK(doc.Text() == text);

    const std::vector<std::string> sections = doc.SectionNames();
    for (const std::string& section : sections) {
        FUZZ_CHECK(doc.HasSection(section));
        for (const std::string& key : doc.KeyNames(section)) {
            const std::string* value = doc.Find(section, key);
            FUZZ_CHECK(value != nullptr);
            std::string scanned;
            FUZZ_CHECK(TIniDocument::ScanValue(text, section, key, scanned));
            FUZZ_CHECK(scanned == *value);
        }
        (void)doc.KeyValueLines(section);
    }

    // The same reads through the file objects.
    const std::string path = fuzz::WriteScratch("fuzz.ini", text);
    TMemIniFile mem(path);
    TIniFile direct(path);
    FUZZ_CHECK(mem.ReadSections() == sections);
    for (std::size_t i = 0; i < sections.size() && i < 4; ++i) {
        const std::string& section = sections[i];
        const std::vector<std::string> keys = mem.ReadSection(section);
        for (std::size_t k = 0; k < keys.size() && k < 8; ++k) {
            const std::string& key = keys[k];
            const std::string value = mem.ReadString(section, key, "");
            const std::string read = direct.ReadString(section, key, "");
            FUZZ_CHECK(value.compare(0, read.size(), read) == 0);
            (void)mem.ReadInteger(section, key, 0);
            (void)mem.ReadFloat(section, key, 0.0);
            (void)mem.ReadBool(section, key, false);
        }
    }

    // Writing a key of the first section and a new one, then reading the text back.
    TIniDocument changed(text);
    const std::string first = sections.empty() ? std::string("Fuzz") : sections.front();
    changed.Write(first, "FuzzKey", " value\r\n[forged]\nkey=1 ");
    changed.Write("New Section", "Key", "v");
    const TIniDocument reread(changed.Text());
    const std::string* written = reread.Find(first, "FuzzKey");
    FUZZ_CHECK(written != nullptr && *written == "value  [forged] key=1");
    const std::string* added = reread.Find("New Section", "Key");
    FUZZ_CHECK(added != nullptr && *added == "v");
    FUZZ_CHECK(!reread.HasSection("forged") || doc.HasSection("forged"));

    for (const std::string& section : sections) {
        for (const std::string& key : changed.KeyNames(section))
            changed.DeleteKey(section, key);
        changed.EraseSection(section);
    }
    (void)changed.Text();

    mem.SetText(text);
    FUZZ_CHECK(mem.Text() == text);
    return 0;
}
