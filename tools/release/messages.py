"""Every text the release tool shows its user, by message id, in English and in Japanese.

Each text names its placeholders ({file}, {url}, ...), filled by name, the same in both
languages. Code never writes a user-facing sentence of its own: it passes an id and the values.
The language is --lang ja|en, else the locale's (see tools/common/bilingual.py).

Japanese wording: です・ます; file names, options, commands and the words of other programs
(osslsigncode, openssl) as they are.
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "common"))

import bilingual  # noqa: E402

# For the command line: the language chosen by --lang or the locale, and UTF-8 output.
language_option = bilingual.language_option
utf8_output = bilingual.utf8_output

PROGRAM = "release"

MESSAGES = {
    # Command line.
    "usage": ("""\
usage: scripts/release.sh [--brand DIR [--allow-sample KINDS] [--warnings-as-errors]]
                          [--out DIR] [--build-dir DIR] [--no-build] [--zip-name NAME]
                          [SIGNING OPTIONS] [--lang ja|en]
       scripts/release.sh sign SIGNING OPTIONS INPUT.exe OUTPUT.exe
       scripts/release.sh --help | --version

Without a command: builds the 32-bit and 64-bit launcher.exe and the Windows launcher-check.exe
and launcher-brand.exe from this source tree (reproducibly, in fresh build folders), signs them
when signing options are given, and writes the release bundle launcher-VERSION.zip with
SHA256SUMS.

  --brand DIR        build with the brand folder DIR (passed to CMake as LAUNCHER_BRAND_DIR);
                     first the brand is checked, and anything of the sample maker it would
                     ship (version texts, voices, logo, mascot, maker name, slogan, screens,
                     icon) stops the release
  --allow-sample KINDS  let these kinds of sample content through on purpose (comma-separated:
                     version,voices,logo,mascot,maker-name,slogan,screens,icon); README.txt
                     lists them
  --warnings-as-errors  stop on any warning of the brand as well
  --zip-name NAME    name the bundle NAME.zip, with the folder NAME in it (letters, digits,
                     '.', '_', '-'; default launcher-VERSION), for instance with the product
  --out DIR          where the bundle is written (default: build/release)
  --build-dir DIR    where the three build trees are made (default: build/release)
  --no-build         take the programs already built in DIR/win32, DIR/win64 and DIR/native
  --lang ja|en       the language of the messages (default: the locale: LC_ALL, LC_MESSAGES,
                     LANG); the bundle is the same in either

sign: signs one built exe (for instance one branded after the build) into OUTPUT.exe, which
may be INPUT.exe itself; OUTPUT.exe is written only once the signature has been checked.

Signing options (a PKCS#12 file, or a key on a PKCS#11 token with its certificate file):
  --pkcs12 FILE            key and certificate chain (.p12 / .pfx)
  --pkcs11-module LIB      the token's PKCS#11 module (for instance opensc-pkcs11.so)
  --pkcs11-key URI         the key on the token (pkcs11:token=...;object=...;type=private)
  --cert FILE              the certificate (and chain) of that key, PEM
  --pkcs11-engine FILE     the OpenSSL engine for PKCS#11 (default: the installed one)
  --password-env NAME      environment variable holding the password or PIN
                           (default: LAUNCHER_SIGN_PASSWORD)
  --password-file FILE     file holding the password or PIN (its last line end is ignored)
  --description TEXT       the program's description in the signature
  --url URL                the publisher's web address in the signature
  --timestamp URL          RFC 3161 time-stamp server; may be given more than once, tried in turn
  --ca FILE                trusted root certificates (PEM) to check the signed files against

The password never goes on a command line: osslsigncode and openssl read it from a pipe.

Exit status: 0 done; 1 the build, the template check or the bundle failed; 2 wrong command
line or a missing input; 3 signing refused or failed (key, password, certificate, time-stamp
server); 4 a program this tool needs is not installed.
""", """\
使い方: scripts/release.sh [--brand DIR [--allow-sample KINDS] [--warnings-as-errors]]
                           [--out DIR] [--build-dir DIR] [--no-build] [--zip-name NAME]
                           [署名のオプション] [--lang ja|en]
        scripts/release.sh sign 署名のオプション INPUT.exe OUTPUT.exe
        scripts/release.sh --help | --version

コマンドなし: このソースツリーから 32 ビット版と 64 ビット版の launcher.exe、Windows 版の
launcher-check.exe と launcher-brand.exe をビルドし（新しいビルドフォルダーで、再現できる形で）、
署名のオプションがあれば署名して、リリースバンドル launcher-VERSION.zip を SHA256SUMS 付きで
書き込みます。

  --brand DIR        ブランドフォルダー DIR でビルドします（CMake に LAUNCHER_BRAND_DIR として
                     渡します）。先にブランドを検査し、見本のメーカーのもの（バージョン情報の
                     文字列、音声、ロゴ、マスコット、メーカー名、スローガン、画面、アイコン）が
                     残っていればリリースを止めます
  --allow-sample KINDS  見本のメーカーのもののうち、意図して残す種類（コンマ区切り:
                     version,voices,logo,mascot,maker-name,slogan,screens,icon）。
                     README.txt に記載します
  --warnings-as-errors  ブランドの警告でもリリースを止めます
  --zip-name NAME    バンドルを NAME.zip（中のフォルダーも NAME）にします（英字、数字、
                     「.」「_」「-」。既定値 launcher-VERSION）。製品名を入れるときなどに
  --out DIR          バンドルの書き込み先（既定値: build/release）
  --build-dir DIR    三つのビルドツリーを作る場所（既定値: build/release）
  --no-build         DIR/win32、DIR/win64、DIR/native にビルド済みのプログラムを使います
  --lang ja|en       メッセージの言語（既定値はロケール: LC_ALL、LC_MESSAGES、LANG）。
                     どちらの言語でもバンドルは同じです

sign: ビルド済みの exe（たとえばビルド後にブランドを適用したもの）一つに署名して OUTPUT.exe に
書き込みます。OUTPUT.exe は INPUT.exe 自身でもかまいません。OUTPUT.exe は署名を確かめてから
書き込みます。

署名のオプション（PKCS#12 ファイル、または PKCS#11 トークン上のキーとその証明書ファイル）:
  --pkcs12 FILE            キーと証明書チェーン（.p12 / .pfx）
  --pkcs11-module LIB      トークンの PKCS#11 モジュール（たとえば opensc-pkcs11.so）
  --pkcs11-key URI         トークン上のキー（pkcs11:token=...;object=...;type=private）
  --cert FILE              そのキーの証明書（とチェーン）、PEM
  --pkcs11-engine FILE     PKCS#11 用の OpenSSL エンジン（既定値: インストール済みのもの）
  --password-env NAME      パスワードまたは PIN を入れた環境変数
                           （既定値: LAUNCHER_SIGN_PASSWORD）
  --password-file FILE     パスワードまたは PIN を書いたファイル（最後の改行は無視します）
  --description TEXT       署名に入れるプログラムの説明
  --url URL                署名に入れる発行元の Web アドレス
  --timestamp URL          RFC 3161 のタイムスタンプサーバー。複数指定すると順に試します
  --ca FILE                署名したファイルを確かめる信頼済みのルート証明書（PEM）

パスワードはコマンドラインに決して載せません。osslsigncode と openssl はパイプから読み取ります。

終了ステータス: 0 完了、1 ビルド・テンプレートの検査・バンドルのいずれかが失敗、2 コマンドラインの
誤りまたは入力の不足、3 署名の拒否または失敗（キー、パスワード、証明書、タイムスタンプサーバー）、
4 このツールに必要なプログラムがインストールされていない。
"""),
    "version": ("release tool of launcher {version}", "launcher {version} のリリースツール"),
    "prefix-error": ("{program}: error: {text}", "{program}: エラー: {text}"),
    "prefix-warning": ("{program}: warning: {text}", "{program}: 警告: {text}"),
    "prefix-note": ("{program}: {text}", "{program}: {text}"),
    "unknown-option": (
        "unknown option {option}; see --help",
        "{option} というオプションはありません。--help を参照してください。"),
    "option-needs-value": (
        "{option} needs a value; see --help",
        "{option} には値が必要です。--help を参照してください。"),
    "bad-language": (
        "--lang takes ja or en, not {value}",
        "--lang に指定できるのは ja か en です（指定された値: {value}）。"),
    "unexpected-argument": (
        "unexpected argument {argument}; see --help",
        "余分な引数 {argument} があります。--help を参照してください。"),
    "sign-needs-files": (
        "sign needs the input exe and the output file: "
        "scripts/release.sh sign [options] INPUT.exe OUTPUT.exe",
        "sign には入力の exe と出力のファイルが必要です: "
        "scripts/release.sh sign [オプション] INPUT.exe OUTPUT.exe"),
    "sign-needs-key": (
        "sign needs a key: --pkcs12 FILE, or --pkcs11-module, --pkcs11-key and --cert",
        "sign にはキーが必要です: --pkcs12 FILE、または --pkcs11-module、--pkcs11-key、--cert"),
    "key-sources-conflict": (
        "give either --pkcs12 or the --pkcs11-... options, not both",
        "--pkcs12 と --pkcs11-... のオプションは、どちらか一方だけを指定してください。"),
    "pkcs11-incomplete": (
        "a key on a PKCS#11 token needs --pkcs11-module, --pkcs11-key and --cert (the "
        "certificate file of that key); missing: {missing}",
        "PKCS#11 トークン上のキーには --pkcs11-module、--pkcs11-key、--cert（そのキーの証明書"
        "ファイル）が必要です。足りないもの: {missing}"),
    "password-sources-conflict": (
        "give the password either through --password-env or --password-file, not both",
        "パスワードは --password-env と --password-file のどちらか一方だけで指定してください。"),
    "signing-option-without-key": (
        "{option} is a signing option, but no key is given (--pkcs12, or --pkcs11-module with "
        "--pkcs11-key and --cert)",
        "{option} は署名のオプションですが、キーが指定されていません（--pkcs12、または "
        "--pkcs11-module と --pkcs11-key と --cert）。"),
    "brand-without-build": (
        "--brand needs a build: it cannot be applied with --no-build",
        "--brand にはビルドが必要です。--no-build と一緒には使えません。"),
    "no-such-folder": ("{path} is not a folder", "{path} はフォルダーではありません。"),
    "no-such-file": (
        "{path} does not exist or is not a file",
        "{path} が存在しないか、ファイルではありません。"),

    # Tools and source tree.
    "tool-missing": (
        "{tool} is not installed: run scripts/setup.sh (Debian package {package})",
        "{tool} がインストールされていません。scripts/setup.sh を実行してください（Debian の"
        "パッケージ {package}）。"),
    "no-epoch": (
        "cannot tell the release time: {root} is not a git checkout and SOURCE_DATE_EPOCH is "
        "not set; set it to the release's time in seconds since 1970 (for example the time of "
        "its commit)",
        "リリースの時刻が決まりません。{root} は git のチェックアウトではなく、SOURCE_DATE_EPOCH "
        "も設定されていません。リリースの時刻を 1970 年からの秒数で設定してください（たとえば"
        "そのコミットの時刻）。"),
    "bad-epoch": (
        "SOURCE_DATE_EPOCH is \"{value}\": it must be a number of seconds since "
        "1970-01-01 00:00 UTC",
        "SOURCE_DATE_EPOCH が \"{value}\" です。1970-01-01 00:00 UTC からの秒数でなければ"
        "なりません。"),
    "dirty-tree": (
        "the source tree has changes that are not committed: this release cannot be rebuilt "
        "from commit {commit} alone",
        "ソースツリーにコミットしていない変更があります。このリリースはコミット {commit} だけからは"
        "作り直せません。"),

    # Build.
    "building": ("building {tree} ({what}) in {path}", "{tree}（{what}）を {path} でビルドしています。"),
    "name-launcher32": ("the 32-bit launcher.exe", "32 ビット版の launcher.exe"),
    "name-launcher64": ("the 64-bit launcher.exe", "64 ビット版の launcher.exe"),
    "name-checker32": ("launcher-check.exe", "launcher-check.exe"),
    "name-brand-tool32": ("launcher-brand.exe", "launcher-brand.exe"),
    "name-stand-in32": ("try-stand-in.exe", "try-stand-in.exe（試すための代役のプログラム）"),
    "name-brand-studio32": ("launcher-brand-studio.exe", "launcher-brand-studio.exe"),
    "brand-check-usage": (
        "the brand tool did not take the options of this release; see --help",
        "ブランドのツールがこのリリースのオプションを受け付けませんでした。--help を参照して"
        "ください。"),
    "brand-has-errors": (
        "the brand {brand} cannot be released as it is ({summary}); see the messages above. "
        "No launcher was built and nothing was written.",
        "ブランド {brand} はこのままではリリースできません（{summary}）。上のメッセージを確かめて"
        "ください。ランチャーはビルドしておらず、何も書き込んでいません。"),
    "brand-changed": (
        "the brand {brand} changed while the release was being built: the {tree} build "
        "converted other files than the ones checked in {path}. Nothing was written; release "
        "again once nothing writes to the brand folder.",
        "リリースのビルド中にブランド {brand} が変わりました。{tree} のビルドが変換したファイル"
        "が、{path} で検査したものと違います。何も書き込んでいません。ブランドフォルダーに何も"
        "書き込んでいないときに、もう一度リリースしてください。"),
    "brand-not-converted": (
        "the build did not leave the converted brand in {path}; build again",
        "ビルドが変換したブランドを {path} に残していません。もう一度ビルドしてください。"),
    "bad-sample-kind": (
        "--allow-sample: '{value}' is no part of the sample maker (choose from {kinds})",
        "--allow-sample: '{value}' は見本のメーカーの部分の名前ではありません（{kinds} の"
        "いずれかを指定してください）。"),
    "brand-option-without-brand": (
        "{option} is about a brand: give --brand DIR too",
        "{option} はブランドについてのオプションです。--brand DIR も指定してください。"),
    "bad-zip-name": (
        "--zip-name {value}: use letters, digits, '.', '_' and '-' only (the zip and its folder "
        "take this name on every system)",
        "--zip-name {value}: 英字、数字、「.」「_」「-」だけを使ってください（zip とその中の"
        "フォルダーがこの名前になり、どのシステムでもそのまま扱えるようにするためです）。"),
    "timestamp-unreachable": (
        "no time-stamp server ({urls}) answered a test request: {reasons}. Nothing was built. "
        "Check the address and the network, or give another server with --timestamp",
        "どのタイムスタンプサーバー（{urls}）もテストの要求に応答しませんでした: {reasons}。"
        "何もビルドしていません。アドレスとネットワークを確かめるか、--timestamp で別のサーバーを"
        "指定してください。"),
    "timestamp-one-unreachable": (
        "the time-stamp server {url} did not answer a test request ({reason}); the others will "
        "be used",
        "タイムスタンプサーバー {url} がテストの要求に応答しませんでした（{reason}）。ほかの"
        "サーバーを使います。"),
    "tree-win32": ("32-bit Windows", "32 ビット Windows 用"),
    "tree-win64": ("64-bit Windows", "64 ビット Windows 用"),
    "tree-native": ("the checker and the brand tool for this machine",
                    "このマシン用のチェッカーとブランドのツール"),
    "build-failed": (
        "building {tree} failed; the last lines of {log}:\n{tail}",
        "{tree} のビルドに失敗しました。{log} の最後の行:\n{tail}"),
    "brand-unsupported": (
        "this source tree cannot build with a brand: its CMake files do not know "
        "LAUNCHER_BRAND_DIR (the brand conversion is not part of it yet)",
        "このソースツリーはブランド付きでビルドできません。CMake のファイルが LAUNCHER_BRAND_DIR "
        "を知りません（ブランドの変換がまだ含まれていません）。"),
    "not-built": (
        "{path} is missing: build first (scripts/release.sh without --no-build, or "
        "scripts/build.sh for --build-dir build)",
        "{path} がありません。先にビルドしてください（--no-build を付けずに scripts/release.sh、"
        "または --build-dir build なら scripts/build.sh）。"),
    "wrong-machine": (
        "{path} is not a {expected} program (its header says {found}): the build trees are "
        "mixed up",
        "{path} は {expected} のプログラムではありません（ヘッダーには {found} とあります）。"
        "ビルドツリーが入れ替わっています。"),
    "version-unreadable": (
        "cannot read the launcher version from {path}: configure the build tree again",
        "{path} からランチャーのバージョンを読み取れません。ビルドツリーを構成し直してください。"),
    "versions-differ": (
        "the build trees were made from different versions: {details}",
        "ビルドツリーが異なるバージョンから作られています: {details}"),

    # Signing.
    "signing": ("signing {file}", "{file} に署名しています。"),
    "signed": ("signed {file} ({checked})", "{file} に署名しました（{checked}）。"),
    "checked-against-ca": (
        "signature checked against {ca}",
        "{ca} で署名を確かめました"),
    "checked-against-chain": (
        "signature checked against the root certificate in {source}",
        "{source} のルート証明書で署名を確かめました"),
    "checked-digest-only": (
        "signature and digest checked; the certificate chain was not, since no trusted root "
        "was given (--ca)",
        "署名とダイジェストを確かめました。信頼済みのルート証明書（--ca）が指定されていないため、"
        "証明書チェーンは確かめていません"),
    "replacing-signature": (
        "{file} already carries a signature, which is replaced (a brand applied after signing "
        "breaks it)",
        "{file} にはすでに署名があるため、置き換えます（署名の後にブランドを適用すると署名は"
        "壊れます）。"),
    "no-password": (
        "{key} needs a password: set the environment variable {variable}, or give "
        "--password-env NAME or --password-file FILE",
        "{key} にはパスワードが必要です。環境変数 {variable} を設定するか、--password-env NAME "
        "または --password-file FILE を指定してください。"),
    "password-env-missing": (
        "the environment variable {variable} named by --password-env is not set",
        "--password-env で指定した環境変数 {variable} が設定されていません。"),
    "password-file-unreadable": (
        "cannot read the password file {file}: {reason}",
        "パスワードファイル {file} を読み込めません: {reason}"),
    "password-file-readable": (
        "the password file {file} can be read by other users of this machine (mode {mode}); "
        "make it readable by you alone: chmod 600 {file}",
        "パスワードのファイル {file} は、このコンピューターのほかのユーザーも読めます"
        "（モード {mode}）。自分だけが読めるようにしてください: chmod 600 {file}"),
    "wrong-password": (
        "wrong password for {file}: check the password in {source}",
        "{file} のパスワードが違います。{source} のパスワードを確かめてください。"),
    "not-pkcs12": (
        "{file} is not a PKCS#12 file (.p12 or .pfx) or it is damaged: export the key and its "
        "certificate chain again",
        "{file} は PKCS#12 ファイル（.p12 または .pfx）ではないか、壊れています。キーと証明書"
        "チェーンをもう一度エクスポートしてください。"),
    "no-certificate-in": (
        "{file} holds no certificate for the key: export the key together with its "
        "certificate",
        "{file} にはキーの証明書が入っていません。キーを証明書と一緒にエクスポートしてください。"),
    "not-a-certificate": (
        "{file} holds no certificate openssl can read (PEM or DER): give the certificate of "
        "the signing key",
        "{file} には openssl で読める証明書（PEM または DER）が入っていません。署名するキーの"
        "証明書を指定してください。"),
    "certificate-expired": (
        "the certificate \"{subject}\" in {file} expired on {date}: renew it with your "
        "certificate authority and sign with the new one",
        "{file} の証明書「{subject}」は {date} に有効期限が切れています。認証局で更新し、新しい"
        "証明書で署名してください。"),
    "certificate-not-yet-valid": (
        "the certificate \"{subject}\" in {file} is valid only from {date}: check this "
        "machine's clock, or wait until then",
        "{file} の証明書「{subject}」が有効になるのは {date} からです。このマシンの時計を"
        "確かめるか、その時刻まで待ってください。"),
    "certificate-not-for-code": (
        "the certificate \"{subject}\" in {file} is not for code signing (its extended key "
        "usage lacks Code Signing): use a code-signing certificate",
        "{file} の証明書「{subject}」はコード署名用ではありません（拡張キー使用法に Code "
        "Signing がありません）。コード署名証明書を使ってください。"),
    "certificate-expires-soon": (
        "the certificate \"{subject}\" in {file} expires on {date}",
        "{file} の証明書「{subject}」は {date} に有効期限が切れます。"),
    "no-timestamp-warning": (
        "no time-stamp server given (--timestamp): Windows takes the signatures for invalid "
        "once the certificate expires on {date}",
        "タイムスタンプサーバー（--timestamp）が指定されていません。証明書の有効期限 {date} を"
        "過ぎると、Windows はこの署名を無効とみなします。"),
    "input-not-pe": ("{file} is not a Windows program", "{file} は Windows のプログラムではありません。"),
    "signature-unremovable": (
        "{file} carries a damaged signature that osslsigncode cannot remove: take the exe from "
        "the build or the bundle again, brand it, then sign it",
        "{file} には osslsigncode で取り除けない壊れた署名があります。ビルドまたはバンドルから "
        "exe を取り直し、ブランドを適用してから署名してください。"),
    "timestamp-failed": (
        "no time stamp for {file}: the time-stamp server {urls} did not answer (check the "
        "address and the network, or give another server with --timestamp); nothing was "
        "written",
        "{file} のタイムスタンプを取得できません。タイムスタンプサーバー {urls} が応答しません"
        "でした（アドレスとネットワークを確かめるか、--timestamp で別のサーバーを指定して"
        "ください）。何も書き込んでいません。"),
    "timestamp-timeout": (
        "no time stamp for {file}: osslsigncode was still waiting after {seconds} seconds for "
        "the time-stamp server {urls}; nothing was written",
        "{file} のタイムスタンプを取得できません。osslsigncode が {seconds} 秒待ってもタイム"
        "スタンプサーバー {urls} から応答がありませんでした。何も書き込んでいません。"),
    "pin-incorrect": (
        "the token refused the PIN for {key}: check the PIN in {source}",
        "トークンが {key} の PIN を受け付けませんでした。{source} の PIN を確かめてください。"),
    "token-key-not-found": (
        "the key {key} was not found through {module}: check the token and the key's URI "
        "(list them with: p11tool --list-all, or pkcs11-tool --list-objects)",
        "{module} からキー {key} が見つかりません。トークンとキーの URI を確かめてください"
        "（一覧は p11tool --list-all または pkcs11-tool --list-objects で表示できます）。"),
    "key-certificate-mismatch": (
        "the certificate in {cert} does not belong to the key {key}: give the certificate of "
        "that key",
        "{cert} の証明書はキー {key} のものではありません。そのキーの証明書を指定してください。"),
    "sign-failed": (
        "osslsigncode could not sign {file}; it said:\n{output}",
        "osslsigncode が {file} に署名できませんでした。osslsigncode の出力:\n{output}"),
    "verify-failed": (
        "the signature written into {file} does not check out, so it was not kept; "
        "osslsigncode said:\n{output}",
        "{file} に書き込んだ署名を確かめられなかったため、残していません。osslsigncode の"
        "出力:\n{output}"),
    "timestamp-missing": (
        "the signed {file} carries no time stamp although --timestamp was given, so it was "
        "not kept",
        "--timestamp を指定したのに、署名した {file} にタイムスタンプがないため、残していません。"),
    "signer-differs": (
        "the signed {file} names another signer than {subject}, so it was not kept",
        "署名した {file} の署名者が {subject} ではないため、残していません。"),
    "output-not-writable": (
        "cannot write {file}: {reason}",
        "{file} に書き込めません: {reason}"),
    "reason-not-a-folder": ("{path} is not a folder", "{path} はフォルダーではありません"),
    "reason-is-a-folder": ("{path} is a folder", "{path} はフォルダーです"),
    "reason-not-utf8": ("it is not UTF-8 text", "UTF-8 のテキストではありません"),
    "source-file": ("the file {file}", "ファイル {file}"),
    "source-env": ("the environment variable {variable}", "環境変数 {variable}"),
    "no-answer": ("(no answer within {seconds} seconds)", "（{seconds} 秒以内に応答なし）"),
    "ca-unreadable": (
        "{file} holds no certificate openssl can read (PEM): give the root certificate(s) to "
        "check the signature against",
        "{file} には openssl で読める証明書（PEM）が入っていません。署名を確かめるための"
        "ルート証明書を指定してください。"),
    "password-pipe-too-long": (
        "the password from {source} is too long",
        "{source} のパスワードが長すぎます。"),

    # Bundle.
    "template-not-cp932": (
        "{file} has characters that code page 932 lacks (line {line}): the launcher could not "
        "read them",
        "{file} にはコードページ 932 にない文字があります（{line} 行目）。ランチャーが読み取れ"
        "ません。"),
    "template-lint": (
        "the installer.ini template {file} is not lint-clean; launcher-check said:\n{output}",
        "installer.ini のテンプレート {file} に launcher-check lint の指摘があります。"
        "launcher-check の出力:\n{output}"),
    "fonts-missing": (
        "the fonts launcher-brand.exe draws with are not in {folder}; install Debian's "
        "fonts-noto-cjk (scripts/setup.sh does)",
        "launcher-brand.exe が描画に使うフォントが {folder} にありません。Debian の fonts-noto-cjk を"
        "インストールしてください（scripts/setup.sh が行います）。"),
    "flac-licence-missing": (
        "libFLAC's licence, which goes with launcher-brand.exe, is not at {file}; run "
        "scripts/setup.sh, which fetches libFLAC's source",
        "launcher-brand.exe と一緒に配布する libFLAC のライセンスが {file} にありません。libFLAC の"
        "ソースを取得する scripts/setup.sh を実行してください。"),
    "bundle-written": ("wrote {file}", "{file} を書き込みました。"),
    "checksum-line": ("  {digest}  {name}", "  {digest}  {name}"),
    # In the bundle's README.txt, which has both languages whatever the tool speaks.
    "bundle-brand-sample": (
        "BRAND: the sample maker's (brands/sample), as built from this commit.",
        "ブランド: 見本のメーカーのもの（brands/sample）です。"),
    "bundle-brand": (
        """BRAND
-----
Product           {product}
Company           {company}
Product version   {product_version}
Brand digest      {digest}
                  (SHA-256 of the list of the brand's files; launcher-brand
                  check prints it)
{allowed}
{folder}\\contact-sheet.png shows the launcher's screens with this brand;
{folder}\\brand.json is what the launchers carry. To rebuild this bundle
byte for byte: check out commit {commit}, take the brand folder with the
same digest, and run
    SOURCE_DATE_EPOCH={epoch} scripts/release.sh --brand BRAND-FOLDER{options}
(signing options aside; a signature differs each time).""",
        """ブランド
--------
製品名              {product}
会社名              {company}
製品バージョン      {product_version}
ブランドのダイジェスト {digest}
                    （ブランドのファイルの一覧の SHA-256。launcher-brand check
                    が表示します）
{allowed}
{folder}\\contact-sheet.png は、このブランドでのランチャーの画面です。
{folder}\\brand.json は、ランチャーに入っている内容です。このバンドルを
1 バイトも違わずに作り直すには、コミット {commit} をチェックアウトし、
ダイジェストが同じブランドフォルダーで、次を実行します:
    SOURCE_DATE_EPOCH={epoch} scripts/release.sh --brand ブランドフォルダー{options}
（署名のオプションは別です。署名は毎回異なります）。"""),
    "bundle-brand-no-sample": (
        "Nothing of the sample maker: the release refused it.",
        "見本のメーカーのものは含まれていません（リリースで確かめました）。"),
    "bundle-brand-allowed": (
        "Of the sample maker, let through on purpose (--allow-sample): {kinds}.",
        "見本のメーカーのもので、意図して残したもの（--allow-sample）: {kinds}。"),
    "bundle-signed-by": ("signed by \"{subject}\"", "「{subject}」による署名付き"),
    "bundle-not-signed": ("not signed", "署名なし"),
}

CATALOGUE = bilingual.Catalogue(MESSAGES)

# The catalogue's own methods, under the names the tool's modules use.
set_language = CATALOGUE.set_language
text = CATALOGUE.text
text_in = CATALOGUE.text_in
template = CATALOGUE.template
placeholders = CATALOGUE.placeholders


def language():
    return CATALOGUE.language
