// The system's loader reading a branded copy as a data file.
#include <windows.h>

#include "brand/verify_system.h"
#include "console/wide_text_win.h"
#include "pe/pe_resources.h"

namespace {

std::wstring Wide(const std::string& utf8)
{
    std::wstring wide;
    Utf8ToWide(utf8, &wide);
    return wide;
}

// Numbered keys are passed as integer resources. A named key is copied into `*text`, and the
// returned pointer points into that string, so the string must live until FindResourceExW is
// called, as the loop's locals do.
LPCWSTR KeyArgument(const ResKey& key, std::wstring* text)
{
    if (key.isNumber) return MAKEINTRESOURCEW(key.number);
    text->assign(key.text.begin(), key.text.end());
    return text->c_str();
}

}  // namespace

bool VerifyWithSystem(const std::string& path, const std::vector<uint8_t>& expected, std::string* what)
{
    std::vector<PeResource> resources;
    PeProblem problem;
    // What should be there comes from our own reader over the expected bytes. If it cannot read
    // them, `*what` names the resources and nothing is loaded.
    if (!ReadPeResources(expected.data(), expected.size(), &resources, &problem)) {
        *what = "resources";
        return false;
    }
    HMODULE module = LoadLibraryExW(Wide(path).c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
    if (module == NULL) {
        *what = "LoadLibraryEx";
        return false;
    }
    bool ok = true;
    for (const PeResource& r : resources) {
        // FindResourceExW takes only a numeric language, so entries whose language is a name are
        // not compared.
        if (!r.language.isNumber) continue;
        std::wstring typeText, nameText;
        HRSRC found = FindResourceExW(module, KeyArgument(r.type, &typeText), KeyArgument(r.name, &nameText),
                                      r.language.number);
        const void* data = found ? LockResource(LoadResource(module, found)) : NULL;
        // A resource passes only if it is found, locked, the same size and, when not empty, equal
        // byte for byte. The first failure puts its name in `*what` and ends the loop.
        ok = data != NULL && SizeofResource(module, found) == r.size &&
             (r.size == 0 || memcmp(data, r.data, r.size) == 0);
        if (!ok) {
            *what = r.name.isNumber ? std::to_string(r.name.number) : std::string(r.name.text.begin(), r.name.text.end());
            break;
        }
    }
    FreeLibrary(module);
    return ok;
}

