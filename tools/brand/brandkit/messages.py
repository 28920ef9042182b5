"""Every message the brand tools show, by id, with named placeholders.

One catalogue for the Python tool (launcher-brand) and for brand-apply.exe, whose C header is
generated from this table at build time (catalogue_header.py), so a translation covers both."""

MESSAGES = {
    # ------------------------------------------------------------ levels and summaries
    "level.error": "error",
    "level.warning": "warning",
    "summary.failed": "{errors} error(s), {warnings} warning(s): nothing was written.",
    "summary.checked": "{errors} error(s), {warnings} warning(s).",
    "summary.built": "{warnings} warning(s); the converted brand is in {out} (preview: {preview}).",

    # ------------------------------------------------------------ the brand folder
    "brand.no_folder": "{folder}: no such folder. Name the brand folder, the one that holds brand.toml.",
    "brand.no_toml": "{file}: not found. A brand folder needs its description file brand.toml; "
                     "start from a copy of brands/sample/brand.toml.",
    "brand.not_utf8": "{file}: not UTF-8 text ({reason}). Save it in UTF-8.",
    "brand.toml_syntax": "{file}: not valid TOML ({reason}). Mend the line it names; texts go in "
                         "double quotes.",
    "brand.unknown_key": "{file}: unknown key {key}, ignored. Check its spelling against the brand "
                         "folder reference (docs/make-it-yours.md).",
    "brand.bad_type": "{file}: {key} must be {expected}, found {found}.",
    "brand.bad_colour": "{file}: {key} = {found} is not a colour. Write it as \"#RRGGBB\", for "
                        "example \"#F38C1C\".",
    "brand.bad_fit": "{file}: {key}: fit = {found} is unknown. Use \"scale\" (stretched to the "
                     "size) or \"letterbox\" (shape kept, the rest filled with the background "
                     "colour).",
    "brand.bad_size": "{file}: {key} must be [width, height] in pixels, each 1 to {max}, found "
                      "{found}.",
    "brand.bad_lines": "{file}: {key} must be two lines of text, [\"first\", \"second\"], found "
                       "{found}.",
    "brand.bad_placeholder": "{file}: {key} holds {found}; the only placeholder a text may hold is "
                             "{{maker_name}}. Double a brace to write it: {{{{ or }}}}.",
    "version.bad": "{file}: {key} = {found} is not four numbers from 0 to 65535 joined by dots. "
                   "Write it like \"1.2.0.0\".",
    "text.empty": "{file}: {key} is empty. Give the text, or leave the key out to keep the "
                  "sample's.",
    "text.not_cp932": "{file}: {key} holds {chars}, which Japanese Windows (code page 932) cannot "
                      "show: the launcher shows this text through the ANSI functions. Replace "
                      "those characters.",
    "text.too_long": "{file}: {key} is {length} bytes in code page 932, but the launcher keeps "
                     "only {limit}. Shorten it.",
    "text.from_sample": "{file}: {key} is not given, so the sample maker's text is used: "
                        "\"{value}\". Give your own.",

    # ------------------------------------------------------------ files
    "file.missing": "{file}: not found (named by {key} in {toml}). Paths are relative to the "
                    "brand folder.",
    "file.unreadable": "{file}: cannot be read ({reason}).",
    "picture.unreadable": "{file}: not a picture that can be read ({reason}). Give a PNG, JPEG or "
                          "BMP file.",
    "picture.size": "{file}: {resource} must be {want} pixels, found {found}. Make it that size, "
                    "or add fit = \"scale\" or fit = \"letterbox\" to its entry to have it scaled.",
    "picture.button_size": "{file}: {resource} is {found} pixels; a button must be 1 to {max} "
                           "pixels wide and high.",
    "font.unreadable": "{file}: not a font that can be read ({reason}). Name a TrueType or "
                       "OpenType file (.ttf, .otf, .ttc).",
    "font.missing_glyphs": "{file}: the font has no glyph for {chars} ({key}); they would be "
                           "drawn as empty boxes. Choose a font that has them.",
    "icon.not_square": "{file}: the icon picture must be square, found {found}. Crop it, or add "
                       "fit = \"letterbox\" to the icon entry.",
    "icon.small": "{file}: the icon picture is only {found} pixels; it is enlarged to 48 x 48 and "
                  "will look blurred. Give a picture of 48 x 48 pixels or more.",
    "icon.not_launcher_icon": "{file}: not the launcher's eight-image icon ({reason}); its largest "
                              "image is used as the picture the eight images are made from.",
    "voice.unreadable": "{file}: sox cannot read it ({reason}). Give a WAV, FLAC or Ogg Vorbis "
                        "file.",
    "voice.voice01_long": "{file}: VOICE01 lasts {length} s, but VOICE02 starts {limit} s after "
                          "it and stops it: it will be cut at {limit} s, and its last {cut} s "
                          "will not be heard. Shorten it to {limit} s.",
    "voice.voice02_long": "{file}: VOICE02 lasts {length} s, but the installer starts {limit} s "
                          "after it and silences it: it will be cut at {limit} s, and its last "
                          "{cut} s will not be heard. Shorten it to {limit} s.",
    "voice.silent": "{file}: {resource} is silent (its loudest sample is {peak}). Check that it "
                    "is the right file.",
    "voice.clipped": "{file}: {resource}: {count} samples were clipped in the conversion to "
                     "16-bit mono. Lower its level.",

    # ------------------------------------------------------------ layout
    "button.outside": "{file}: the {button} button is {size} pixels; at ({left}, {top}) it reaches "
                      "({right}, {bottom}), {over} outside the {client} picture. Make it at most "
                      "{max} pixels.",
    "button.overlap": "{file}: the {button} button {rect} overlaps the {other} button "
                      "{other_rect} by {overlap} pixels. Make it smaller.",
    "button.strip": "{file}: the {button} button {rect} covers the dot strip {strip} by "
                    "{overlap} pixels. Make it smaller.",
    "text.too_wide": "{where}: \"{text}\" is {width} pixels wide, {over} pixels more than the "
                     "{room} pixels it has. Shorten it, or choose a smaller text_size.",
    "text.outside_band": "{where}: \"{text}\" reaches {over} pixels {side} the text band (rows "
                         "{top} to {bottom}), where the buttons and the dot strip would cover "
                         "it. Choose a smaller text_size or another font.",
    "label.too_wide": "{where}: the label \"{text}\" is {width} pixels wide even at {size} "
                      "pixels, {over} pixels more than the {room} pixels a {button_width}-pixel "
                      "button leaves. Shorten it or widen the button.",

    # ------------------------------------------------------------ tools and output
    "tool.sox_missing": "sox is not installed. Run scripts/setup.sh, which installs it.",
    "tool.windres_missing": "{tool}: not found; the resource compiler of mingw-w64 is needed to "
                            "make brand.res. Run scripts/setup.sh, or name it with --windres.",
    "tool.windres_failed": "{tool} failed to compile the resources ({reason}).",
    "tool.internal": "internal error ({reason}); nothing was written. Please report it together "
                     "with the brand folder.",
    "output.write_failed": "{file}: cannot be written ({reason}); nothing was written.",
    "output.inside_brand": "{file}: the output may not lie inside the brand folder {folder}. "
                           "Choose another --out.",

    # ------------------------------------------------------------ report (what came from where)
    "report.title": "Brand {folder}: where each part of the launcher comes from.",
    "report.finished": "{resource}: finished picture {file}",
    "report.finished_fitted": "{resource}: finished picture {file}, {how} from {found} to {want}",
    "report.flattened": "{resource}: transparency of {file} laid over {colour}",
    "report.drawn": "{resource}: drawn from parts ({parts})",
    "report.part_brand": "{part} from the brand",
    "report.rest_sample": "the rest from the sample",
    "report.sample": "{resource}: the sample's picture",
    "report.icon_finished": "icon: the eight images of {file}, as they are",
    "report.icon_made": "icon: eight images made from {file} ({found})",
    "report.icon_sample": "icon: the sample's",
    "report.voice_as_is": "{resource}: {file}, {length} s, already PCM mono 44,100 Hz 16-bit",
    "report.voice_converted": "{resource}: {file} ({source}), converted to PCM mono 44,100 Hz "
                              "16-bit, {length} s",
    "report.voice_sample": "{resource}: the sample's ({length} s)",
    "report.text": "{key}: \"{value}\" ({origin})",
    "report.origin_brand": "from the brand",
    "report.origin_sample": "from the sample",
    "report.problems": "Problems:",
    "report.none": "none",

    # ------------------------------------------------------------ launcher-brand apply
    "apply.no_program": "{file}: not found; brand-apply.exe writes the branded copy. Build it "
                        "(scripts/build.sh) or name it with --apply-program.",
    "apply.no_wine": "the 64-bit Wine loader is not installed; on Linux brand-apply.exe runs "
                     "under Wine. Run scripts/setup.sh.",
    "apply.no_res": "{file}: not found. Name a brand folder, or a converted brand (the --out "
                    "folder of launcher-brand build, which holds brand.res).",
    "apply.program_failed": "brand-apply.exe ended with code {code}; see its messages above. "
                            "Nothing was written.",

    # ------------------------------------------------------------ brand-apply.exe
    "apply.usage": "usage: brand-apply BRAND.res LAUNCHER.exe OUTPUT.exe\n"
                   "Writes OUTPUT.exe, a copy of LAUNCHER.exe that carries the brand's pictures, "
                   "voice clips, icon, default caption, message line and version texts from "
                   "BRAND.res (made by launcher-brand build). The copy keeps LAUNCHER.exe's own "
                   "file version and everything else of it. Exit code 0: written; 1: an error, "
                   "nothing written; 2: wrong arguments.",
    "apply.res_unreadable": "{file}: cannot be read (Windows error {code}).",
    "apply.res_invalid": "{file}: not a resource file made by launcher-brand build ({reason}). "
                         "Build the brand again.",
    "apply.res_incomplete": "{file}: lacks {what}. Build the brand again with launcher-brand "
                            "build.",
    "apply.exe_unreadable": "{file}: cannot be read (Windows error {code}).",
    "apply.not_launcher": "{file}: not a launcher.exe of this project ({reason}). Give the "
                          "launcher.exe of a release or a build.",
    "apply.signed": "{file} is signed, and branding changes it: the copy {out} carries no "
                    "signature. Sign {out} again.",
    "apply.step_failed": "{file}: {step} failed (Windows error {code}); nothing was written.",
    "apply.verify_failed": "{file}: after writing, {what} does not hold what was written; nothing "
                           "was written.",
    "apply.done": "{out}: written from {exe} with {count} resources of {res}; file version {version} "
                  "kept.",
}


def text(message_id, **values):
    """The message `message_id` with its placeholders filled."""
    return MESSAGES[message_id].format(**values)
