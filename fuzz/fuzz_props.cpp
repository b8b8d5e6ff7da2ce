// Project properties of coil data files: the stream form reads whole or
// throws EStreamError with nothing changed, and what was read writes a stream
// that reads back equal; the comment text and the date text forms with them.

#include "FuzzSupport.h"

#include "persist/ProjectProperties.h"

using namespace pelkaron;

namespace {

constexpr CalendarDate kToday{2024, 3, 5};

std::string StreamOf(const TProjectProperties& props)
{
    TStreamWriter out;
    props.SaveToStream(out);
    return out.Take();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzz::Bytes(data, size);

    TProjectProperties props;
    props.ProjectName = "Name";
    props.ProjectDate = kToday;
    const TProjectProperties before = props;
    TStreamReader in(bytes);
    try {
        props.LoadFromStream(in, kToday);
        FUZZ_CHECK(props.ProjectDate.IsValid());
        const std::string written = StreamOf(props);
        TProjectProperties again;
        TStreamReader back(written);
        again.LoadFromStream(back, kToday);
        FUZZ_CHECK(again == props);
        (void)props.TextLines();
    } catch (const EStreamError&) {
        FUZZ_CHECK(props == before);
    }

    // The same bytes as comment text and as a date.
    TProjectProperties text;
    text.SetCommentText(bytes);
    const std::vector<std::string> lines = text.Comments;
    text.SetCommentText(text.CommentText());
    FUZZ_CHECK(text.Comments == lines);
    if (const auto date = CalendarDate::FromText(bytes)) {
        FUZZ_CHECK(date->IsValid());
        FUZZ_CHECK(CalendarDate::FromText(date->ToText()) == date);
        FUZZ_CHECK(CalendarDate::FromSerial(date->ToSerial()) == date);
    }
    return 0;
}
