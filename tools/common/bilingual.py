"""The publisher tools' messages in English and Japanese, and the choice between them.

A catalogue maps each message id to its English and its Japanese text, with the same named
placeholders ({file}, {reason}) in both, so that code passes an id and values and never a
sentence of its own. The language is the user's: --lang ja|en when given, else the locale
(LC_ALL, then LC_MESSAGES, then LANG: Japanese when the first of them that is set names "ja"),
as for the messages of every other program on the machine."""

import os
import string
import sys

LANGUAGES = ("en", "ja")
ENGLISH, JAPANESE = LANGUAGES


def language_of_locale(environ=None):
    """"ja" when the locale that decides the messages is Japanese, else "en"."""
    environ = os.environ if environ is None else environ
    chosen = ""
    for name in ("LC_ALL", "LC_MESSAGES", "LANG"):
        if environ.get(name):
            chosen = environ[name]
            break
    # "ja", then the end or what may follow a language code: territory, codeset, modifier.
    return JAPANESE if chosen[:2] == "ja" and chosen[2:3] in ("", "_", ".", "@") else ENGLISH


def language_option(argv, environ=None):
    """(language, the other arguments, a wrong value or None): the value of --lang ja|en or
    --lang=ja|en wherever it stands before "--", else the locale's language. After a --lang
    without a value, or with another value, the language is the locale's and the wrong value
    is given back ("" for none), for the tool to say so in that language."""
    language, rest, i = None, [], 0
    while i < len(argv):
        arg = argv[i]
        if arg == "--":
            rest += argv[i:]
            break
        if arg == "--lang" or arg.startswith("--lang="):
            if "=" in arg:
                value = arg.split("=", 1)[1]
            elif i + 1 < len(argv) and not argv[i + 1].startswith("-"):
                i += 1
                value = argv[i]
            else:
                value = ""
            if value not in LANGUAGES:
                return language_of_locale(environ), rest, value
            language = value
        else:
            rest.append(arg)
        i += 1
    return language or language_of_locale(environ), rest, None


def placeholders(text):
    """The names of the placeholders of a message text ({{ and }} are literal braces)."""
    return {field for _, field, _, _ in string.Formatter().parse(text) if field is not None}


def utf8_output():
    """On Linux and other POSIX systems the tools write UTF-8 whatever the locale's codeset
    (a C or POSIX locale would otherwise turn every Japanese message into an error); names of
    files that are not UTF-8 pass through as the bytes they are. Windows keeps Python's own
    choice: the console's characters, or the ANSI code page when redirected."""
    if os.name == "nt":
        return
    for stream in (sys.stdout, sys.stderr):
        if hasattr(stream, "reconfigure"):
            stream.reconfigure(encoding="utf-8", errors="surrogateescape")


class Catalogue:
    """Messages by id, each a pair (English, Japanese), and the language they are shown in."""

    def __init__(self, entries):
        self.entries = entries
        self.language = ENGLISH

    def set_language(self, language):
        if language not in LANGUAGES:
            raise ValueError(language)
        self.language = language

    def template(self, message_id, language=None):
        english, japanese = self.entries[message_id]
        return japanese if (language or self.language) == JAPANESE else english

    def text(self, message_id, **values):
        """The message in the current language with its placeholders filled."""
        return self.template(message_id).format(**values)

    def text_in(self, language, message_id, **values):
        return self.template(message_id, language).format(**values)

    def placeholders(self, message_id, language=ENGLISH):
        return placeholders(self.template(message_id, language))
