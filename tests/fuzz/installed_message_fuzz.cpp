// The message texts of the installed-product check: the line-break rule of an ACTION "MSG"
// text, the assembled already-installed message, and registry data taken as text.
//
// Input: width NUL already NUL name NUL tail NUL last NUL registry data (raw bytes). The width
// field is decimal digits; an 'x' anywhere in it marks the registry read as failed.
//
// BackslashesToLineBreaks, on each text: the length stays; a backslash that is a whole character
// becomes a line feed, every other byte stays, so a double-byte character whose second byte is
// 0x5C survives whole.
// ComposeInstalledMessage: the result lies within `width` (heap buffer of exactly that size);
// whenever the fixed lines fit, it is already, the product name shortened only as far as needed
// and only at a character boundary, then tail and last, joined by single line feeds.
// RegistryDataAsText: a terminated text within the buffer; the data up to its first NUL when
// it fits (with room for a NUL, or holding one), otherwise empty.
#include <string>

#include "fuzz_support.h"
#include "handoff/product_check.h"

namespace {

void CheckLineBreaks(const std::string& text)
{
    ExactBuffer buf(text.size() + 1);
    memcpy(buf.bytes, text.c_str(), text.size() + 1);
    BackslashesToLineBreaks(buf.bytes);
    FUZZ_CHECK(buf.bytes[text.size()] == '\0');
    std::string expected = text;
    for (size_t i : RefCharStarts(text)) {
        if (text[i] == '\\')
            expected[i] = '\n';
    }
    FUZZ_CHECK(std::string(buf.bytes, text.size()) == expected);
}

void CheckCompose(const std::string& already, const std::string& name, const std::string& tail,
                  const std::string& last, size_t width)
{
    ExactBuffer out(width);
    ComposeInstalledMessage(already.c_str(), name.c_str(), tail.c_str(), last.c_str(), out.bytes,
                            width);
    if (width == 0)
        return;
    FUZZ_CHECK(out.Terminated());
    std::string text = out.Text();
    FUZZ_CHECK(text.size() <= width - 1);

    size_t fixed = already.size() + tail.size() + last.size() + 3;
    if (fixed > width - 1)
        return;
    size_t nameLen = RefFitAtBoundary(name, width - 1 - fixed);
    std::string expected = already + "\n" + name.substr(0, nameLen) + "\n" + tail + "\n" + last;
    FUZZ_CHECK(text == expected);
}

void CheckRegistryText(const std::string& data, size_t width, bool ok)
{
    ExactBuffer buf(width);
    if (width == 0)
        return;
    memcpy(buf.bytes, data.data(), data.size() < width ? data.size() : width);
    RegistryDataAsText(buf.bytes, width, data.size(), ok);
    FUZZ_CHECK(buf.Terminated());
    std::string expected;
    if (ok && (data.size() < width || (data.size() == width && data.find('\0') != std::string::npos)))
        expected = AsCText(data);
    FUZZ_CHECK(buf.Text() == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> fields = SplitFields(data, size, 6);
    fields.resize(6);
    const size_t width = ParseWidth(fields[0], 1200, INSTALLED_MSG_WIDTH);
    const bool readOk = fields[0].find('x') == std::string::npos;
    const std::string already = fields[1], name = fields[2], tail = fields[3], last = fields[4];
    const std::string& regData = fields[5];

    CheckLineBreaks(name);
    CheckLineBreaks(last);
    CheckLineBreaks(AsCText(regData));

    CheckCompose(already, name, tail, last, INSTALLED_MSG_WIDTH);
    CheckCompose(already, name, tail, last, width);
    // Four copies of the name reach the shortening in the real buffer with inputs of ordinary size.
    CheckCompose(already, name + name + name + name, tail, last, INSTALLED_MSG_WIDTH);

    CheckRegistryText(regData, REG_VALUE_WIDTH, readOk);
    CheckRegistryText(regData, DISPLAY_NAME_WIDTH, readOk);
    CheckRegistryText(regData, width, readOk);
    return 0;
}
