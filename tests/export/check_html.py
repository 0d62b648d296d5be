#!/usr/bin/env python3
"""Checks that exported HTML pages are well-formed: each parses as XML, its elements nest
properly as HTML (void elements unclosed-or-self-closed, nothing block-level inside a
paragraph), anchor ids are unique, every internal link "#x" has its anchor and no href uses a
scheme other than the allowed ones. Takes one or more files; names each failing one."""
import sys
import xml.etree.ElementTree as ET
from html.parser import HTMLParser

VOID = {"meta", "br", "hr", "img", "link"}
BLOCK = {"p", "hr", "table", "div"}
SCHEMES = ("http:", "https:", "ftp:", "mailto:", "file:", "#",
           "&#109;&#97;&#105;&#108;&#116;&#111;&#58;")


class Checker(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=False)
        self.stack, self.ids, self.errors, self.targets = [], set(), [], set()

    def handle_starttag(self, tag, attrs):
        if "p" in self.stack and tag in BLOCK:
            self.errors.append(f"<{tag}> inside <p> at {self.getpos()}")
        for name, value in attrs:
            if name == "id":
                if value in self.ids:
                    self.errors.append(f"duplicate id {value}")
                self.ids.add(value)
            if name == "href" and value.startswith("#"):
                self.targets.add(value[1:])
            if name == "href" and ":" in value.split("/")[0] and not value.lower().startswith(SCHEMES):
                self.errors.append(f"unexpected href {value}")
        if tag not in VOID:
            self.stack.append(tag)

    def handle_startendtag(self, tag, attrs):
        if tag not in VOID:
            self.errors.append(f"<{tag}/> is not a void element")
        self.handle_starttag(tag, attrs)

    def handle_endtag(self, tag):
        if tag in VOID:
            return
        if not self.stack or self.stack[-1] != tag:
            self.errors.append(f"</{tag}> closes {self.stack[-1:] or 'nothing'} at {self.getpos()}")
        else:
            self.stack.pop()


def check(path):
    """The errors of one page, as texts; none when it is sound."""
    raw = open(path, "rb").read()
    text = raw.decode("utf-8")
    if not text.startswith("<!DOCTYPE html>"):
        return ["missing doctype"]
    try:
        ET.fromstring(raw)  # raises on anything that is not well-formed
    except ET.ParseError as error:
        return [f"not well-formed: {error}"]
    # No code point that HTML forbids in a page.
    for ch in text:
        c = ord(ch)
        if (c < 0x20 and ch not in "\t\n") or 0x7F <= c <= 0x9F or 0xFDD0 <= c <= 0xFDEF \
                or (c & 0xFFFE) == 0xFFFE:
            return [f"forbidden character U+{c:04X}"]
    checker = Checker()
    checker.feed(text)
    checker.close()
    if checker.stack:
        checker.errors.append(f"unclosed {checker.stack}")
    for target in sorted(checker.targets - checker.ids):
        checker.errors.append(f"link to #{target} without its anchor")
    return checker.errors


def main():
    failed = 0
    for path in sys.argv[1:]:
        errors = check(path)
        for error in errors:
            print(f"{path}: {error}" if len(sys.argv) > 2 else error)
        failed += bool(errors)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
