// Prints digests of what the resource code makes of fixed inputs: brand.res written from a
// converted brand's parts, and built launchers branded with it (once as it is, once with a voice
// twice as long, which moves the relocations after the resources), with the strings the reader
// finds in them. The same lines must come from every build.
//
//   pe_dump PARTS_DIR TEXTS LAUNCHER.exe... [--write OUT_DIR]
//
// PARTS_DIR holds art/<name>.bmp, art/voice01.wav, art/voice02.wav and art/app.ico; TEXTS is a
// UTF-8 file of key=value lines (default_caption, installed_last_line, company_name,
// file_description, product_name, legal_copyright, product_version and file_version as
// "1,0,1,1"). --write also writes brand.res and the branded launchers to OUT_DIR.
#include <stdio.h>
#include <string.h>

#include <map>
#include <string>
#include <vector>

#include "brand/determinism/sha256.h"
#include "brand/resources/brand_launcher.h"
#include "brand/resources/brand_res.h"
#include "pe/pe_image.h"
#include "pe/pe_resources.h"
#include "unit/support/file_bytes.h"

namespace {

// Opens the file for binary writing and returns false when the open, the write or the close fails.
// The close is checked too, since buffered bytes may only be written then. An empty vector makes
// an empty file without touching &data[0].
bool WriteAll(const std::string& path, const std::vector<uint8_t>& data)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = data.empty() || fwrite(&data[0], 1, data.size(), f) == data.size();
    return fclose(f) == 0 && ok;
}

// Uses a backslash as the separator when dir already holds one, and turns each '/' in name into
// it. So dir "C:\parts" with name "art/app.ico" gives "C:\parts\art\app.ico", while dir "parts"
// gives "parts/art/app.ico".
std::string Join(const std::string& dir, const std::string& name)
{
    char separator = dir.find('\\') != std::string::npos ? '\\' : '/';
    std::string path = dir + separator;
    for (char c : name) path += c == '/' ? separator : c;
    return path;
}

// Accepts only four comma-separated unsigned numbers: "1,0,1,1" fills out with {1, 0, 1, 1}, and
// "1.0" is false. Each number keeps only its low 16 bits when stored.
bool Versions(const std::string& text, uint16_t out[4])
{
    unsigned v[4];
    if (sscanf(text.c_str(), "%u,%u,%u,%u", &v[0], &v[1], &v[2], &v[3]) != 4) return false;
    for (int i = 0; i < 4; ++i) out[i] = (uint16_t)v[i];
    return true;
}

// Writes each UTF-16 unit as four lowercase hex digits, so u"Ab" gives "00410062". An empty string
// gives "-" so the printed line keeps the same number of words.
std::string Hex16(const std::u16string& text)
{
    std::string out;
    char unit[8];
    for (char16_t c : text) {
        snprintf(unit, sizeof unit, "%04x", (unsigned)c);
        out += unit;
    }
    return out.empty() ? "-" : out;
}

// Every resource the reader finds, in its order, as one digest.
std::string ResourcesDigest(const std::vector<uint8_t>& image, size_t* count)
{
    // The count is set to 0 first, so an unreadable image reports no resources next to the word
    // "unreadable".
    std::vector<PeResource> resources;
    PeProblem problem;
    *count = 0;
    if (!ReadPeResources(&image[0], image.size(), &resources, &problem)) return "unreadable";
    std::vector<uint8_t> all;
    for (const PeResource& r : resources) {
        // Each of type, name and language adds its number flag, its number low byte first, its
        // text units low byte first and a 0xFF closing byte. After the three keys come the
        // resource's data bytes. So a change to any key or to the data changes the digest.
        for (const ResKey* k : {&r.type, &r.name, &r.language}) {
            all.push_back(k->isNumber);
            all.push_back((uint8_t)k->number);
            all.push_back((uint8_t)(k->number >> 8));
            for (char16_t c : k->text) {
                all.push_back((uint8_t)c);
                all.push_back((uint8_t)(c >> 8));
            }
            all.push_back(0xFF);
        }
        all.insert(all.end(), r.data, r.data + r.size);
    }
    *count = resources.size();
    return Sha256Hex(all);
}

// Reports to stderr and returns exit status 1, so main can return it directly.
int Fail(const char* what, const std::string& detail)
{
    fprintf(stderr, "pe_dump: %s %s\n", what, detail.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    // "--write OUT_DIR" may stand anywhere among the arguments and is removed with its value
    // before the positional ones are read. The loop stops one short of the end, so a final
    // "--write" with no folder stays as an ordinary argument.
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string out;
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--write") {
            out = args[i + 1];
            args.erase(args.begin() + i, args.begin() + i + 2);
            break;
        }
    if (args.size() < 3) return Fail("usage:", "pe_dump PARTS_DIR TEXTS LAUNCHER.exe... [--write OUT_DIR]");

    BrandParts parts;
    bool read = true;
    // The read is called before the && and read stays on its right, so every part is still read
    // after one fails. Any failure is reported once, for the whole folder.
    for (int i = 0; i < BRAND_BITMAP_COUNT; ++i)
        read = ReadFileBytes(Join(args[0], std::string("art/") + BRAND_BITMAP_FILES[i].name + ".bmp"), &parts.bitmaps[i]) && read;
    read = ReadFileBytes(Join(args[0], "art/voice01.wav"), &parts.voices[0]) && read;
    read = ReadFileBytes(Join(args[0], "art/voice02.wav"), &parts.voices[1]) && read;
    read = ReadFileBytes(Join(args[0], "art/app.ico"), &parts.icon) && read;
    std::vector<uint8_t> textBytes;
    if (!read || !ReadFileBytes(args[1], &textBytes)) return Fail("cannot read the parts in", args[0]);
    std::map<std::string, std::string> texts;
    std::string all(textBytes.begin(), textBytes.end());
    // Splits on '\n'; the key is everything before the first '=' and the value is the rest, with
    // any '\r' kept. Lines without '=' are skipped, and a later line with the same key replaces an
    // earlier one.
    for (size_t at = 0; at < all.size();) {
        size_t end = all.find('\n', at);
        if (end == std::string::npos) end = all.size();
        std::string line = all.substr(at, end - at);
        at = end + 1;
        size_t eq = line.find('=');
        if (eq != std::string::npos) texts[line.substr(0, eq)] = line.substr(eq + 1);
    }
    // A key missing from the file gives an empty string here, since map::operator[] inserts one.
    parts.defaultCaption = texts["default_caption"];
    parts.installedLastLine = texts["installed_last_line"];
    parts.companyName = texts["company_name"];
    parts.fileDescription = texts["file_description"];
    parts.productName = texts["product_name"];
    parts.legalCopyright = texts["legal_copyright"];
    if (!Versions(texts["product_version"], parts.productVersion) || !Versions(texts["file_version"], parts.fileVersion))
        return Fail("no versions in", args[1]);

    // The same brand with VOICE02 twice as long: the resources grow past their pages.
    BrandParts grown = parts;
    // Appends the voice's own bytes from offset 44 onward to its end, so the file grows by all but
    // its first 44 bytes.
    grown.voices[1].insert(grown.voices[1].end(), parts.voices[1].begin() + 44, parts.voices[1].end());
    // Pairs the suffix used in printed labels and file names with its parts, the brand.res written
    // from them, and that file's parsed entries.
    struct Variant {
        const char* label;
        const BrandParts* parts;
        std::vector<uint8_t> res;
        std::vector<ResEntry> entries;
    } variants[] = {{"", &parts, {}, {}}, {"-grown", &grown, {}, {}}};
    for (Variant& v : variants) {
        BrandResProblem problem;
        int which;
        if (!WriteBrandRes(*v.parts, &v.res, &problem, &which)) return Fail("brand.res not written:", std::to_string(problem));
        // The parser is given room for RES_MAX_ENTRIES entries; the vector is then cut to the
        // count it returns, and a negative count means failure.
        v.entries.resize(RES_MAX_ENTRIES);
        ResProblem resProblem;
        int count = ParseResFile(&v.res[0], v.res.size(), &v.entries[0], RES_MAX_ENTRIES, &resProblem);
        if (count < 0) return Fail("brand.res unreadable:", std::to_string(resProblem));
        v.entries.resize(count);
        printf("brand%s.res %s %zu\n", v.label, Sha256Hex(v.res).c_str(), v.res.size());
        if (!out.empty() && !WriteAll(Join(out, std::string("brand") + v.label + ".res"), v.res))
            return Fail("cannot write to", out);
    }

    // Launchers start at args[2] and are numbered from 0 in the output, so the first one is
    // "launcher0".
    for (size_t i = 2; i < args.size(); ++i) {
        std::vector<uint8_t> exe;
        if (!ReadFileBytes(args[i], &exe) || exe.empty()) return Fail("cannot read", args[i]);
        size_t count;
        std::string digest = ResourcesDigest(exe, &count);
        printf("launcher%zu resources %zu %s\n", i - 2, count, digest.c_str());
        for (Variant& v : variants) {
            static ApplyPlan plan;
            std::vector<uint8_t> branded;
            BrandLauncherOutcome outcome;
            BrandLauncherResult result = BrandLauncherImage(&v.entries[0], (int)v.entries.size(), &exe[0], exe.size(),
                                                            &plan, &branded, &outcome);
            if (result != BRAND_LAUNCHER_OK)
                return Fail("branding failed:", std::to_string(result) + " " + std::to_string(outcome.peProblem));
            std::u16string caption, line;
            PeProblem problem;
            ReadProgramString(&branded[0], branded.size(), 106, &caption, &problem);
            ReadProgramString(&branded[0], branded.size(), 105, &line, &problem);
            digest = ResourcesDigest(branded, &count);
            // Prints the branded file's digest and size, whether its PE checksum is valid (1 or
            // 0), and the digest of its resources as read back.
            printf("launcher%zu%s %s %zu checksum-valid %d resources %zu %s\n", i - 2, v.label,
                   Sha256Hex(branded).c_str(), branded.size(), PeChecksumValid(&branded[0], branded.size()),
                   count, digest.c_str());
            printf("launcher%zu%s strings 105 %s 106 %s\n", i - 2, v.label, Hex16(line).c_str(), Hex16(caption).c_str());
            if (!out.empty() &&
                !WriteAll(Join(out, "launcher" + std::to_string(i - 2) + v.label + ".exe"), branded))
                return Fail("cannot write to", out);
        }
    }
    return 0;
}
