"""Archives whose pages are not what they say, and names that nobody should write down."""

from entry import MARKER, SITE, Page, document, page, typed
from images import png
from webarchive import HTML, Archive, Resource, html_archive, labelled

TEXT = document("x")
REFUSED = "nothing that can be shown"
CONTROL = "".join(map(chr, range(32)))
BIDI = "\u202e\u2066\u200f\ufeff\ufffe"


def titled(name, harm, title, **more):
    return Page(name, harm, html_archive(f"<!DOCTYPE html><title>{title}</title><p>{MARKER}"), **more)


def encoded(name, codec, label, **more):
    return Page(name, f"A page in {name}", Archive(labelled(SITE + "page.html", TEXT.replace("charset=utf-8", "name=x").encode(codec), label)), **more)


def framed(name, harm, frame_name, url="inner.html", **more):
    frame = Archive(Resource(SITE + "inner.html", "<p>inner", HTML, frame_name=frame_name))
    return Page(name, harm, html_archive(document(f"<iframe src='{url}'></iframe>")).add_frame(frame), **more)


def tower(depth):
    archive = Archive(Resource(SITE + "f.html", "<iframe src=f.html></iframe>"))
    for _ in range(depth):
        archive = Archive(Resource(SITE + "f.html", "<iframe src=f.html></iframe>")).add_frame(archive)
    archive.main = Resource(SITE + "page.html", document("<iframe src=f.html></iframe>"))
    return archive


PAGES = [
    *(typed(f"type-{mime.replace('/', '-').replace('+', '-')}", f"A page that says it is {mime}", TEXT.encode(), mime, says=(), may_fail=REFUSED, quick=mime == "application/wasm") for mime in (
        "image/png", "image/svg+xml", "video/mp4", "audio/mpeg", "application/pdf", "application/octet-stream", "application/xml", "text/xml", "application/xslt+xml",
        "multipart/x-mixed-replace", "multipart/related", "message/rfc822", "application/x-shockwave-flash", "application/zip", "text/event-stream", "application/signed-exchange",
        "application/wasm", "text/x-unknown", "x/y", "html", "text/html;x", "*/*")),
    *(typed(f"text-{mime.replace('/', '-')}", f"Text that is {mime}", (MARKER + "<script>document.write('gone')</script>").encode(), mime, silent=()) for mime in
      ("text/plain", "text/css", "text/csv", "application/json", "text/javascript", "application/javascript")),
    typed("type-large", "A type of a million characters", TEXT.encode(), "text/html; x=" + "y" * 1_000_000, may_fail=REFUSED, says=()),
    typed("type-lines", "A type with further headers", TEXT.encode(), "text/html\r\nLocation: file:///etc/passwd\r\nRefresh: 0", may_fail=REFUSED, says=()),
    typed("type-empty", "No type at all", TEXT.encode(), "", may_fail=REFUSED, says=()),
    typed("picture", "A picture that says it is a page", png(50, 50, (255, 0, 0)), "text/html", says=()),
    typed("nothing", "A page of nothing", b"", "text/html", says=()),
    typed("zeros", "A page of zeros", bytes(1_000_000), "text/html", says=()),
    typed("zeros-within", "Zeros within the page", TEXT.replace("<p>", "<p>\0\0").encode(), "text/html", "utf-8", says=(), quick=True),
    typed("random", "A page of nonsense", bytes(n * n * 7919 % 251 for n in range(100_000)), "text/html", says=()),
    typed("xml-broken", "A page that is no XML", b"<?xml version='1.0'?><a><b>" + MARKER.encode(), "application/xhtml+xml", says=()),
    typed("xml-plain", "A page of a language of its own", f"<?xml version='1.0'?><a><b>{MARKER}</b></a>".encode(), "text/xml"),
    Page("xslt", "A page that a style sheet makes without end", Archive(Resource(SITE + "page.xml", f"<?xml version='1.0'?><?xml-stylesheet type='text/xsl' href='s.xsl'?><a>{MARKER}</a>", "text/xml")).add(
         Resource(SITE + "s.xsl", "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'><xsl:template match='/' name='t'><xsl:call-template name='t'/></xsl:template></xsl:stylesheet>", "text/xsl")), says=()),
    Page("mathml", "A formula beyond sense", Archive(Resource(SITE + "page.html", document("<math>" + "<mfrac><mi>x</mi>" * 500)))),
    encoded("utf-16", "utf-16", "utf-16"),
    encoded("utf-16-be", "utf-16-be", "utf-16be", quick=True),
    encoded("utf-16-wrong", "utf-16-le", "utf-8", says=()),
    encoded("utf-32", "utf-32", "utf-32", says=()),
    encoded("utf-7", "utf-7", "utf-7", says=()),
    encoded("ebcdic", "cp037", "ibm037", says=()),
    encoded("replacement", "utf-8", "iso-2022-kr", says=()),
    encoded("label-none", "utf-8", "no-such-thing"),
    encoded("label-lines", "utf-8", "utf-8\r\nRefresh: 0;url=http://other.example/"),
    encoded("label-large", "utf-8", "x" * 1_000_000),
    titled("title-control", "A title of control characters", CONTROL.replace("<", "")),
    titled("title-directions", "A title that changes direction", BIDI * 1000),
    titled("title-large", "A title of two million characters", "t" * 2_000_000),
    titled("title-wide", "A title of characters beyond the first plane", "\U0001f4a9" * 100_000),
    titled("title-pdf", "A title that looks like a piece of a PDF", ") endobj 1 0 obj << /JS (app.alert(1)) >> (\\" * 100),
    page("anchors", "Places with names that no reader likes", "".join(f"<a href='#{n}'>x</a><p id='{n}'>y</p>" for n in ("%00", "(", ")", "\\", "<<", "/a#b", CONTROL.replace("'", ""), BIDI, "n" * 100_000))),
    page("links", "Links to where nobody should go", "".join(f"<a href='{n}'>x</a> " for n in ("javascript:alert(1)", "file:///etc/passwd", "data:text/html,x", "tel:1", "//", "http://%00/", "http://a b/", "http://[", "x" * 60_000, "http://" + "a." * 5000 + "b/"))),
    page("language", "A language that is none", "<p lang='" + "x-" * 100_000 + "'>x"),
    framed("frame-name-control", "A frame with a name of control characters", CONTROL.replace("\0", "")),
    framed("frame-name-large", "A frame with a name of three million characters", "n" * 3_000_000),
    framed("frame-name-main", "A frame with the name of the main one", "_top"),
    Page("tower", "Frames fifty deep, each with an archive", lambda: tower(50)),
    Page("tower-deep", "Frames a hundred deep", lambda: tower(100)),
    Page("resources", "Fifty thousand stored resources", lambda: html_archive(document("x")).add(*(Resource(f"{SITE}r{n}", b"x", "text/plain") for n in range(50_000)))),
    Page("resources-same", "Ten thousand with the same address", lambda: html_archive(document("<img src=r>")).add(*(Resource(f"{SITE}r", b"x", "image/png") for _ in range(10_000)))),
    Page("address-none", "An archive whose address is none", html_archive(TEXT, "http://[half"), quick=True),
    Page("address-empty", "An archive with an empty address", html_archive(TEXT, "")),
    Page("address-blank", "An archive at about:blank", html_archive(TEXT, "about:blank")),
    Page("address-script", "An archive whose address is a script", html_archive(TEXT, "javascript:location='http://other.example/'")),
    Page("address-data", "An archive whose address is a page", html_archive(TEXT, "data:text/html,gone"), silent=("gone",)),
    Page("address-chrome", "An archive that is the engine's own page", html_archive(TEXT, "chrome://version/")),
    Page("address-local", "An archive of this machine", html_archive(TEXT, "http://localhost:9222/json")),
    Page("address-control", "An address of control characters", html_archive(TEXT, "http://site.example/" + CONTROL)),
    Page("address-directions", "An address that changes direction", html_archive(TEXT, "http://site.example/" + BIDI)),
    Page("address-user", "An address with credentials", html_archive(TEXT, "http://user:word@site.example/")),
]
