// Options are read wherever they stand, so that a caller may put them first or last; an option
// without its value, or with one it does not know, is reported by name.
#include "brand/apply_args.h"

#include <string.h>

#include "console/ui_language.h"

namespace {

// The value of option `name` at argv[*i] ("--name value" or "--name=value"), or NULL when
// argv[*i] is not that option. A missing value is the empty text.
const char* OptionValue(const char* name, int argc, char** argv, int* i)
{
    size_t n = strlen(name);
    if (strncmp(argv[*i], name, n) != 0) return NULL;
    if (argv[*i][n] == '=') return argv[*i] + n + 1;
    if (argv[*i][n] != '\0') return NULL;
    if (*i + 1 >= argc) return "";
    return argv[++*i];
}

}  // namespace

ApplyArgsResult ParseApplyArgs(int argc, char** argv, ApplyArgs* args)
{
    args->languageGiven = false;
    args->language = APPLY_ENGLISH;
    args->encoding = APPLY_CP932;
    args->badValue = "";
    int files = 0;
    bool help = false, wrong = false;
    for (int i = 1; i < argc; ++i) {
        const char* value;
        if ((value = OptionValue("--lang", argc, argv, &i)) != NULL) {
            if (strcmp(value, "ja") == 0 || strcmp(value, "en") == 0) {
                args->languageGiven = true;
                args->language = value[0] == 'j' ? APPLY_JAPANESE : APPLY_ENGLISH;
            } else {
                args->badValue = value;
                return ARGS_BAD_LANGUAGE;
            }
        } else if ((value = OptionValue("--encoding", argc, argv, &i)) != NULL) {
            if (strcmp(value, "cp932") == 0 || strcmp(value, "utf-8") == 0) {
                args->encoding = value[0] == 'c' ? APPLY_CP932 : APPLY_UTF8;
            } else {
                args->badValue = value;
                return ARGS_BAD_ENCODING;
            }
        } else if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "/?") == 0) {
            help = true;
        } else if (strncmp(argv[i], "--", 2) == 0) {
            wrong = true;
        } else if (files < 3) {
            args->files[files++] = argv[i];
        } else {
            wrong = true;
        }
    }
    // The language is read to the end first, so that the usage is shown in it.
    if (help) return ARGS_HELP;
    if (wrong || files != 3) return ARGS_WRONG;
    return ARGS_OK;
}

ApplyLanguage ApplyLanguageOfLangId(unsigned langId)
{
    return IsJapaneseLangId(langId) ? APPLY_JAPANESE : APPLY_ENGLISH;
}
