"""The brand core's voice conversion beside sox's (sox -R -D ... -c 1 -r 44100 -b 16, what
today's tool runs): at the launcher's rate the same bytes; resampled, two different filters
agree to a fraction of a 16-bit step away from the clip's ends. Prints the figures."""

import math
import struct
import subprocess
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
DUMP = ROOT / "build" / "native" / "tests" / "brand" / "determinism" / "voice_dump"
FIXTURES = ROOT / "tests" / "unit" / "brand" / "voice" / "voices"
EDGE = 400  # samples at each end, where the two filters start and stop differently

# (file name, sox's synth options before the file name or None for a fixture, how close:
# "same" or the greatest RMS difference, in 16-bit steps, away from the ends)
CASES = [
    ("stereo-44100-16.wav", "-r 44100 -c 2 -b 16", "same"),
    ("stereo-44100-24.wav", "-r 44100 -c 2 -b 24", "same"),
    ("mono-44100-float.wav", "-r 44100 -c 1 -b 32 -e floating-point", "same"),
    ("stereo-48000-16.wav", "-r 48000 -c 2 -b 16", 0.2),
    ("mono-22050-16.wav", "-r 22050 -c 1 -b 16", 0.2),
    ("mono-96000-float.wav", "-r 96000 -c 1 -b 32 -e floating-point", 0.2),
    ("stereo-88200-24.wav", "-r 88200 -c 2 -b 24", 0.2),
    ("mono-8000-16.wav", "-r 8000 -c 1 -b 16", 0.3),
    # 8-bit noise fills the band up to the source's Nyquist frequency, where the two filters'
    # transition bands differ most.
    ("mono-16000-8.wav", "-r 16000 -c 1 -b 8", 3.0),
    ("tone_48k_stereo.ogg", None, 0.6),
    ("tone_44k_mono.ogg", None, 0.1),
]


def samples(path):
    data = path.read_bytes()
    return struct.unpack(f"<{len(data) // 2}h", data)


@pytest.mark.parametrize("name, synth, closeness", CASES, ids=[c[0] for c in CASES])
def test_conversion_is_as_close_to_sox_as_two_good_filters_are(tmp_path, name, synth, closeness):
    if not DUMP.is_file():
        pytest.fail(f"not built: {DUMP} (run scripts/build.sh)", pytrace=False)
    if synth is None:
        source = FIXTURES / name
    else:
        source = tmp_path / name
        subprocess.run(["sox", "-R", "-n", *synth.split(), str(source), "synth", "2", "sine", "440",
                        "sine", "3000", "vol", "0.4"], check=True)
    theirs, ours = tmp_path / "sox.raw", tmp_path / "core.raw"
    subprocess.run(["sox", "-R", "-D", str(source), "-t", "raw", "-e", "signed-integer", "-b",
                    "16", "-c", "1", "-r", "44100", str(theirs)], check=True)
    subprocess.run([str(DUMP), "--convert", str(source), str(ours)], check=True,
                   stdout=subprocess.DEVNULL)
    a, b = samples(ours), samples(theirs)
    assert len(a) == len(b)
    if closeness == "same":
        assert a == b
        print(f"\n{name}: the same {len(a)} samples")
        return
    inner = [x - y for x, y in zip(a[EDGE:-EDGE], b[EDGE:-EDGE])]
    rms = math.sqrt(sum(d * d for d in inner) / len(inner))
    level = math.sqrt(sum(y * y for y in b[EDGE:-EDGE]) / len(inner))
    same = sum(1 for d in inner if d == 0) / len(inner)
    print(f"\n{name}: {len(a)} samples; away from the ends {same:.1%} the same, RMS difference "
          f"{rms:.3f} steps ({20 * math.log10(max(rms, 1e-9) / level):.1f} dB under the signal), "
          f"largest {max(abs(d) for d in inner)}")
    assert rms <= closeness
