// What of the sample maker a launcher carries: the sample's screens, icon and voice clips, byte
// for byte as the sample brand converts into them, and its version texts. A launcher built or
// branded with a brand that still has them carries them too; a release lets a kind through
// only by name (--allow-sample), and both tools name the kinds alike.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "pe/pe_image.h"

// The kinds of the sample maker's content, by the names --allow-sample takes.
enum SampleKind {
    SAMPLE_VERSION,
    SAMPLE_VOICES,
    SAMPLE_LOGO,
    SAMPLE_MASCOT,
    SAMPLE_MAKER_NAME,
    SAMPLE_SLOGAN,
    SAMPLE_SCREENS,
    SAMPLE_ICON,
    SAMPLE_KIND_COUNT
};
extern const char* const SAMPLE_KIND_NAMES[SAMPLE_KIND_COUNT];
bool SampleKindNamed(const std::string& name, SampleKind* kind);

// A resource of the sample launcher that carries the sample maker: its type and name (a number,
// or `name` for a named one), its name as the brand tool reports it, its kind and the SHA-256 of
// its data (lowercase hex).
struct SampleResource {
    uint16_t type;
    uint16_t id;
    const char* name;
    const char* label;
    SampleKind kind;
    const char* sha256;
};
extern const SampleResource SAMPLE_RESOURCES[];
extern const size_t SAMPLE_RESOURCE_COUNT;

// The sample maker's version texts (UTF-8) under their keys in the version block.
struct SampleVersionText {
    const char* key;   // CompanyName, FileDescription, ProductName, LegalCopyright
    const char* text;
};
extern const SampleVersionText SAMPLE_VERSION_TEXTS[4];

struct SampleFinding {
    std::string what;  // the resource ("blank", "VOICE01", "icon") or the version key
    SampleKind kind;
};

// What of the sample maker the launcher whose bytes these are carries, resource by resource
// (the icon once). False, with `*problem`, when its resources cannot be read.
bool FindSampleContent(const uint8_t* image, size_t size, std::vector<SampleFinding>* found,
                       PeProblem* problem);
