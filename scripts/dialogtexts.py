"""Merges gathered dialog texts into the catalogue source: the texts a user reads,
not numbers, file names or dates."""
import re
import sys

source, dump = sys.argv[1], sys.argv[2]
text = open(source, encoding="utf-8").read()
have = re.findall(r'QT_TRANSLATE_NOOP\("Dialogs", "((?:[^"\\]|\\.)*)"\)', text)
# Qt's own colour dialog translates itself; the owner's name is data.
IGNORE = {"Add to Custom Colors", "Basic colors", "Custom colors", "Pick Screen Color", "Hue:", "Sat:", "Val:",
          "Alpha channel:", "HTML:", "root"}
known = set(have) | IGNORE
new = []
for line in open(dump, encoding="utf-8"):
    t = line.rstrip("\n")
    esc = t.replace("\\", "\\\\").replace('"', '\\"') if "\\n" not in t else t.replace('"', '\\"')
    if not re.search(r"[A-Za-z]{2}", t) or re.search(r"\.(png|gif|bmp|jpg|mid|wav|txt|year|thm|tht|ogg|mp3|flac)\b", t, re.I):
        continue
    if "<" in t or re.search(r"\d[,.]\d|\[ |: /|\.CCL|bits$", t) or "/" in t and " " not in t:
        continue
    if esc in known:
        continue
    known.add(esc)
    new.append(esc)
rows = "".join('    QT_TRANSLATE_NOOP("Dialogs", "%s"),\n' % t for t in have + sorted(new))
text = re.sub(r"(const char\* const kTexts\[\] = \{\n)(.*?)(\};)", lambda m: m.group(1) + rows + m.group(3), text, flags=re.S)
open(source, "w", encoding="utf-8").write(text)
print("catalogue: %d texts, %d new" % (len(have) + len(new), len(new)))
