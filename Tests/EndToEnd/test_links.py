"""Links stay links: with the addresses that the page gave them, over their texts, and to the right places."""

import unittest

from images import png
from pages import GREEN, SITE, frame_archive, page
from tool import ToolTestCase
from webarchive import Resource, html_archive

MODES = ("screen", "print")

# The address that the page names, and the one that it means on http://site.example/dir/page.html.
ADDRESSES = {
    "next.html": "http://site.example/dir/next.html",
    "../up.html?a=b&c=d#frag": "http://site.example/up.html?a=b&c=d#frag",
    "/root.html": "http://site.example/root.html",
    "//other.example/x": "http://other.example/x",
    "https://other.example/a?b=c#d": "https://other.example/a?b=c#d",
    "http://me:secret@site.example:8080/": "http://me:secret@site.example:8080/",
    "mailto:me@site.example?subject=Hi%20there": "mailto:me@site.example?subject=Hi%20there",
    "tel:+41123": "tel:+41123",
    "javascript:alert(1)": "javascript:alert(1)",
    "file:///etc/hosts": "file:///etc/hosts",
    "urn:isbn:123": "urn:isbn:123",
    "feed-reader://x/y": "feed-reader://x/y",
    "http://übung.example/ä ö?q=漢字#ü":
        "http://xn--bung-zra.example/%C3%A4%20%C3%B6?q=%E6%BC%A2%E5%AD%97#%C3%BC",
    "http://site.example/a'(b)\\c": "http://site.example/a'(b)/c",
}


def anchors(addresses):
    return "".join(f'<p><a href="{address}">Link{number}</a></p>' for number, address in enumerate(addresses))


class AddressTests(ToolTestCase):
    PAGE = '<p><a href="next.html">One</a></p><p><a href="https://other.example/a">Two</a></p>'

    def test_addresses_of_every_kind(self):
        for mode in MODES:
            with self.subTest(mode):
                pdf = self.convert(page(anchors(ADDRESSES), "http://site.example/dir/page.html"), mode=mode).pdf
                self.assertEqual(pdf.links(), list(ADDRESSES.values()))

    def test_pages_that_the_engine_cannot_be_asked_for(self):
        for url, beside in {"feed-reader://site.example/item/page.html": "feed-reader://site.example/item/next.html",
                            "file:///home/me/page.html": "file:///home/me/next.html"}.items():
            for mode in MODES:
                with self.subTest(url, mode=mode):
                    pdf = self.convert(page(self.PAGE, url), mode=mode).pdf
                    self.assertEqual(pdf.links(), [beside, "https://other.example/a"])

    def test_no_other_address_is_anywhere_in_the_file(self):
        """Neither a local one nor the one under which the engine was given the page."""
        for url in ("http://site.example/page.html", "feed-reader://site.example/item/page.html",
                    "file:///home/me/page.html", "about:blank"):
            with self.subTest(url):
                body = self.PAGE + '<h1>Head</h1><a href="#there">In</a><p id="there">There</p><img src="a.png" alt="x">'
                contents = self.convert(page(body, url)).pdf.uncompressed()
                known = ("http://site.example/", "feed-reader://site.example/", "feed-reader://site.example/item/",
                         "https://other.example/", "file:///home/me/", "http://www.w3.org/")
                for scheme in ("http://", "https://", "file:", "feed-reader:"):
                    at = contents.find(scheme)
                    while at >= 0:
                        self.assertTrue(contents.startswith(known, at), contents[at:at + 80])
                        at = contents.find(scheme, at + 1)
                if not url.startswith("file:"):
                    self.assertNotIn("file:", contents)

    def test_base_of_the_page(self):
        archive = page('<a href="next.html">One</a>', head='<base href="http://base.example/there/">')
        self.assertEqual(self.convert(archive).pdf.links(), ["http://base.example/there/next.html"])

    def test_sub_frame(self):
        archive = page('<iframe src="sub/inner.html" width=400 height=200></iframe>')
        archive.add_frame(frame_archive(None, SITE + "sub/inner.html", "Inner", body='<a href="next.html">Next</a>'))
        for mode in MODES:
            with self.subTest(mode):
                pdf = self.convert(archive, mode=mode).pdf
                self.assertEqual(pdf.links(), [SITE + "sub/next.html"])
                [area], [word] = pdf.link_areas(), [word for word in pdf.words() if word.text == "Next"]
                self.assertTrue(area.covers(word), (area, word))


class AreaTests(ToolTestCase):
    def test_links_lie_over_their_texts(self):
        wide = '<div style="width:1500px;height:1px"></div>'
        for mode, more in (("screen", ""), ("print", ""), ("print", wide), ("print", wide.replace("1500", "15000"))):
            with self.subTest(mode, more=more):
                body = "".join(f'<p style="margin:0 0 150px {20 * number}px"><a href="{number}.html">Link{number}</a></p>'
                               for number in range(12))
                pdf = self.convert(page(more + body), mode=mode).pdf
                words = {word.text: word for word in pdf.words()}
                areas = pdf.link_areas()
                self.assertEqual(len(areas), 12)
                for number, area in enumerate(areas):
                    word = words[f"Link{number}"]
                    self.assertTrue(area.covers(word), (area, word))
                    self.assertLessEqual(area.right - area.left, word.right - word.left + 2)

    def test_link_on_a_picture(self):
        body = '<a href="far.html" style="position:absolute;left:100px;top:200px"><img src="a.png" width=80 height=40></a>'
        pdf = self.convert(page(body).add(Resource(SITE + "a.png", png(4, 4, GREEN), "image/png"))).pdf
        self.assertEqual(set(pdf.links()), {SITE + "far.html"})
        left, top = min(area.left for area in pdf.link_areas()), min(area.top for area in pdf.link_areas())
        right, bottom = max(area.right for area in pdf.link_areas()), max(area.bottom for area in pdf.link_areas())
        self.assertTrue(abs(left - 100) <= 1 and abs(top - 200) <= 1, (left, top))
        self.assertTrue(abs(right - 180) <= 1 and 240 <= bottom + 1 <= 260, (right, bottom))

    def test_link_over_two_lines_has_two_areas(self):
        pdf = self.convert(page('<p style="width:60px"><a href="x.html">First Second</a></p>')).pdf
        areas = pdf.link_areas()
        self.assertEqual({area.address for area in areas}, {SITE + "x.html"})
        for word in pdf.words():
            self.assertTrue(any(area.covers(word) for area in areas), word)


class ManyLinksTests(ToolTestCase):
    def test_page_that_readers_would_refuse(self):
        run = self.convert(html_archive("".join(f'<a href="http://a.example/{number}">x</a> ' for number in range(10050))))
        self.assertEqual(len(run.pdf.links()), 10000)
        self.assertEqual(run.pdf.links()[0], "http://a.example/0")
        self.assertIn("a page has 10050 links, of which the PDF has the first 10000: readers refuse pages with more",
                      run.log.notes)

    def test_names_that_readers_would_cut(self):
        places = ["x" * 130 + "1", "x" * 130 + "2", "заголовок_" * 5]
        run = self.convert(html_archive(
            "<meta charset=utf-8>" + "".join(f'<p><a href="#{name}">to</a>' for name in places)
            + "".join(f'<p id="{name}" style="margin-top:400px">here' for name in places)))
        found = run.pdf.destinations()
        tops = [found[link.name][1] for link in run.pdf.link_areas()]
        self.assertEqual(tops, sorted(set(tops)))


class InwardTests(ToolTestCase):
    """Links to places of the page itself."""

    def target_page(self, before="", url=SITE + "page.html", space=500, **more):
        links = "".join(f'<a href="#t{number}">to{number}</a> ' for number in range(9))
        targets = "".join(f'<p id="t{number}" style="margin:0 0 {space}px">Target{number}</p>' for number in range(9))
        return page(before + links + targets, url, **more)

    def assert_targets(self, pdf):
        places = pdf.destinations()
        for word in (word for word in pdf.words() if word.text.startswith("Target")):
            number, top = places["t" + word.text[-1]]
            self.assertEqual(number, word.page, word)
            self.assertLessEqual(abs(word.top - top), 3, (word, top))
        self.assertEqual([link.name for link in pdf.link_areas()], [f"t{number}" for number in range(9)])

    def test_both_modes(self):
        for mode in MODES:
            with self.subTest(mode):
                self.assert_targets(self.convert(self.target_page(), mode=mode).pdf)

    def test_page_that_is_scaled_down(self):
        for width in (1500, 15000):
            with self.subTest(width):
                before = f'<div style="width:{width}px;height:10px"></div>'
                pdf = self.convert(self.target_page(before, space=width // 3), mode="print").pdf
                self.assertGreater(pdf.page_count, 2)
                self.assert_targets(pdf)

    def test_roots_with_a_box_of_their_own(self):
        for root in ("margin:30px;padding:20px", "height:100%", "position:relative", "display:table"):
            for mode in MODES:
                with self.subTest(root, mode=mode):
                    style = f"<style>html{{{root}}}</style>"
                    self.assert_targets(self.convert(self.target_page(head=style), mode=mode).pdf)

    def test_right_to_left_page(self):
        archive = self.target_page('<div style="width:1200px;height:10px"></div>')
        archive.main.data = archive.main.data.replace(b"<html>", b'<html dir="rtl">')
        for mode in MODES:
            with self.subTest(mode):
                self.assert_targets(self.convert(archive, mode=mode).pdf)

    def test_page_that_the_engine_cannot_be_asked_for(self):
        for url in ("feed-reader://site.example/item/page.html", "about:blank"):
            with self.subTest(url):
                self.assert_targets(self.convert(self.target_page(url=url), mode="print").pdf)

    def test_names_and_addresses_that_mean_a_place(self):
        links = ("#", "#top", "page.html#end", "#n%C3%A4me", "#wörd", "#old", "#missing")
        body = (anchors(links) + '<p id="end">End</p><p id="näme">Name</p><p id="wörd">Word</p><a name="old">Old</a>')
        for mode in MODES:
            with self.subTest(mode):
                pdf = self.convert(page(body), mode=mode).pdf
                places, words = pdf.destinations(), {word.text: word for word in pdf.words()}
                for name, text in {"end": "End", "n%C3%A4me": "Name", "w%C3%B6rd": "Word", "old": "Old"}.items():
                    self.assertLessEqual(abs(places[name][1] - words[text].top), 8, name)
                for name in ("", "top"):
                    self.assertEqual(places[name], (1, 36 if mode == "print" else 0), name)
                self.assertNotIn("missing", places)
                self.assertEqual(pdf.links(), [])

    def test_other_pages_of_the_site_are_not_this_one(self):
        archive = html_archive('<a href="other.html#t">x</a><a href="?q#t">y</a><p id="t">T</p>', SITE + "page.html")
        pdf = self.convert(archive).pdf
        self.assertEqual(pdf.links(), [SITE + "other.html#t", SITE + "page.html?q#t"])


if __name__ == "__main__":
    unittest.main()
