// The brand core's reading of a program file's resources, and its rewrite of them.
//
// Input: the bytes of a program file.
// Checks: reading is deterministic and every resource's data lies inside the input; the strings
// found by id are those of the block read; the version and string block readers take whatever
// blocks there are. Then the resources are rewritten with a fixed set of updates (a string block
// replaced, a voice replaced or added with a size that crosses a page, a named resource added):
// when that succeeds, the result reads back with every resource of the input that was not
// updated holding its bytes, the updates holding theirs, a valid checksum, and rewriting the
// result again with the same updates gives the same bytes.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "pe/pe_image.h"
#include "pe/pe_resources.h"
#include "pe/pe_update.h"
#include "pe/string_block.h"
#include "pe/version_info.h"

namespace {

bool Inside(const uint8_t* data, size_t size, const PeResource& r)
{
    return r.size == 0 || (r.data >= data && r.size <= size && r.data - data <= (ptrdiff_t)(size - r.size));
}

bool SameKeys(const PeResource& a, const PeResource& b)
{
    return SameResKey(a.type, b.type) && SameResKey(a.name, b.name) && SameResKey(a.language, b.language);
}

bool SameBytes(const PeResource& r, const uint8_t* data, uint32_t size)
{
    return r.size == size && (size == 0 || memcmp(r.data, data, size) == 0);
}

void ReadBlocks(const std::vector<PeResource>& resources)
{
    for (const PeResource& r : resources) {
        if (!r.type.isNumber || r.size == 0) continue;
        if (r.type.number == 16) {
            uint16_t numbers[4];
            char text[VERSION_TEXT_WIDTH];
            ReadFileVersion(r.data, r.size, numbers, text, sizeof(text));
            static uint8_t merged[VERSION_BLOCK_WIDTH];
            MergeVersionBlock(r.data, r.size, r.data, r.size, merged, sizeof(merged));
        }
        if (r.type.number == 6 && r.name.isNumber && r.name.number > 0) {
            int block = r.name.number;
            StringIs(block, r.data, r.size, (block - 1) * 16, "INSTALLER4_WIN32");
            int ids[] = {(block - 1) * 16 + 9, (block - 1) * 16 + 10};
            static uint8_t merged[2 * 16 * 65536 + 64];
            MergeStringBlock(block, r.data, r.size, r.data, r.size, ids, 2, merged, sizeof(merged));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<PeResource> resources, again;
    PeProblem problem = PE_FINE, problemAgain = PE_FINE;
    bool ok = ReadPeResources(data, size, &resources, &problem);
    FUZZ_CHECK(ok == ReadPeResources(data, size, &again, &problemAgain) && problem == problemAgain);
    FUZZ_CHECK(resources.size() == again.size());
    FUZZ_CHECK(ok ? problem == PE_FINE : problem != PE_FINE && resources.empty());
    if (!ok) return 0;
    for (const PeResource& r : resources) FUZZ_CHECK(Inside(data, size, r));
    ReadBlocks(resources);
    for (int id : {105, 106, 109}) {
        std::u16string text, direct;
        bool found = FindProgramString(resources, id, &text);
        FUZZ_CHECK(ReadProgramString(data, size, id, &direct, &problem) == found && direct == text);
    }

    static const uint8_t STRINGS[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 'h', 0,
                                      'i', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    static std::vector<uint8_t> voice(0x1234, 0x5A), thing = {'f', 'u', 'z', 'z'};
    const std::vector<PeResourceUpdate> updates = {
        {ResKeyNumber(6), ResKeyNumber(7), ResKeyNumber(1041), STRINGS, sizeof(STRINGS)},
        {ResKeyText("WAVE"), ResKeyText("VOICE01"), ResKeyNumber(1041), &voice[0], (uint32_t)voice.size()},
        {ResKeyNumber(10), ResKeyText("Fuzz"), ResKeyNumber(1033), &thing[0], (uint32_t)thing.size()}};
    std::vector<uint8_t> out;
    if (!UpdatePeResources(data, size, updates, &out, &problem)) {
        FUZZ_CHECK(problem != PE_FINE && out.empty());
        return 0;
    }
    FUZZ_CHECK(PeChecksumValid(&out[0], out.size()));
    std::vector<PeResource> written;
    FUZZ_CHECK(ReadPeResources(&out[0], out.size(), &written, &problem));
    for (const PeResource& r : resources) {
        const PeResource* now = FindPeResource(written, r.type, r.name, r.language);
        FUZZ_CHECK(now != NULL);
        bool updated = false;
        for (const PeResourceUpdate& u : updates)
            updated = updated || (SameResKey(u.type, r.type) && SameResKey(u.name, r.name) &&
                                  SameResKey(u.language, r.language));
        if (!updated) FUZZ_CHECK(SameBytes(*now, r.data, r.size));
    }
    for (const PeResourceUpdate& u : updates) {
        const PeResource* now = FindPeResource(written, u.type, u.name, u.language);
        FUZZ_CHECK(now != NULL && SameBytes(*now, u.data, u.size));
    }
    size_t added = 0;
    for (const PeResource& w : written) {
        bool old = false;
        for (const PeResource& r : resources) old = old || SameKeys(w, r);
        added += old ? 0 : 1;
    }
    FUZZ_CHECK(written.size() == resources.size() + added && added <= updates.size());

    std::vector<uint8_t> twice;
    FUZZ_CHECK(UpdatePeResources(&out[0], out.size(), updates, &twice, &problem));
    FUZZ_CHECK(twice == out);
    return 0;
}
