#include "Platform/Foundation/NSURL.h"

#include "Tests/Platform/Foundation/Printing.h"
#include "Tests/Support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace qrv {

struct URLParts {
    const char16_t* text;
    const char16_t* scheme;
    const char16_t* host;
    const char16_t* path;
};

void PrintTo(const URLParts& parts, std::ostream* out) {
    *out << NSString(parts.text).utf8();
}

class NSURLParts : public testing::TestWithParam<URLParts> {};

TEST_P(NSURLParts, AreTakenApart) {
    const NSURL url = NSURL::URLWithString(GetParam().text);
    EXPECT_EQ(url.scheme(), NSString(GetParam().scheme));
    EXPECT_EQ(url.host(), NSString(GetParam().host));
    EXPECT_EQ(url.path(), NSString(GetParam().path));
}

INSTANTIATE_TEST_SUITE_P(
    Table, NSURLParts,
    testing::Values(
        URLParts{u"http://example.org/a/b?q#f", u"http", u"example.org", u"/a/b"},
        URLParts{u"http://example.org", u"http", u"example.org", u""},
        URLParts{u"http://example.org/", u"http", u"example.org", u"/"},
        URLParts{u"http://example.org/a/", u"http", u"example.org", u"/a"},
        URLParts{u"http://example.org?a/b:c@d", u"http", u"example.org", u""},
        URLParts{u"http://example.org#a@b/c", u"http", u"example.org", u""},
        URLParts{u"HTTP://Example.org:8080/%C3%A9", u"HTTP", u"Example.org", u"/é"},
        URLParts{u"http://user:pass@host:80/x", u"http", u"host", u"/x"},
        URLParts{u"http://user:p@ss@host/x@y", u"http", u"host", u"/x@y"},
        URLParts{u"http://[2001:db8::1]:80/x", u"http", u"2001:db8::1", u"/x"},
        URLParts{u"http://[::1]", u"http", u"::1", u""}, URLParts{u"http://[::1", u"http", u"::1", u""},
        URLParts{u"http:", u"http", nullptr, nullptr}, URLParts{u"http:///x", u"http", nullptr, u"/x"},
        URLParts{u"http://:80/x", u"http", nullptr, u"/x"}, URLParts{u"//host/x", nullptr, u"host", u"/x"},
        URLParts{u"a:b", u"a", nullptr, nullptr}, URLParts{u"about:blank", u"about", nullptr, nullptr},
        URLParts{u"mailto:a@b", u"mailto", nullptr, nullptr},
        URLParts{u"a+b-c.9:/x", u"a+b-c.9", nullptr, u"/x"}, URLParts{u"1a:/x", nullptr, nullptr, u"1a:/x"},
        URLParts{u":x", nullptr, nullptr, u":x"}, URLParts{u"a/b:c", nullptr, nullptr, u"a/b:c"},
        URLParts{u"/a/b", nullptr, nullptr, u"/a/b"}, URLParts{u"?q", nullptr, nullptr, u""},
        URLParts{u"file:///a%2Fb%20c", u"file", nullptr, u"/a/b c"},
        URLParts{u"file://localhost/x", u"file", u"localhost", u"/x"},
        URLParts{u"http://h/%zz%4", u"http", u"h", u"/%zz%4"},
        URLParts{u"http://h/%FF", u"http", u"h", u"/\xDCFF"}));

TEST(NSURL, EverythingIsDefinedOnNil) {
    const NSURL nothing;
    EXPECT_TRUE(nothing.absoluteString().isNil());
    EXPECT_TRUE(nothing.absoluteURL().isNil());
    EXPECT_TRUE(nothing.scheme().isNil());
    EXPECT_TRUE(nothing.host().isNil());
    EXPECT_TRUE(nothing.path().isNil());
    EXPECT_FALSE(nothing.isFileURL());
    EXPECT_TRUE(NSURL::URLWithString(NSString()).isNil());
    EXPECT_TRUE(NSURL::URLWithString(u"").isNil());
    EXPECT_TRUE(NSURL::fileURLWithPath(NSString()).isNil());
    EXPECT_TRUE(NSURL::fileURLWithPath(u"").isNil());
    EXPECT_TRUE(NSURL::fileURLWithPath_isDirectory(NSString(), true).isNil());
}

TEST(NSURL, CharactersNoURLMayHoldAreEscapedAndEscapesStay) {
    EXPECT_EQ(NSURL::URLWithString(u"http://h/a b<é>%20\"").absoluteString(),
              NSString(u"http://h/a%20b%3C%C3%A9%3E%20%22"));
    EXPECT_EQ(NSURL::URLWithString(u"http://h/#50%").absoluteString(), NSString(u"http://h/#50%"));
    EXPECT_EQ(NSURL::URLWithString(u"http://h/#50%25").absoluteString(), NSString(u"http://h/#50%25"));
    EXPECT_EQ(NSURL::URLWithString(std::u16string_view(u"x:\xD800", 3)).absoluteString(),
              NSString(u"x:%EF%BF%BD"));
    EXPECT_EQ(NSURL::URLWithString(std::u16string_view(u"x:\0", 3)).absoluteString(), NSString(u"x:%00"));
}

TEST(NSURL, EqualityIsByText) {
    const NSURL url = NSURL::URLWithString(u"http://h/");
    EXPECT_EQ(url, NSURL::URLWithString(u"http://h/"));
    EXPECT_EQ(url.hash(), NSURL::URLWithString(u"http://h/").hash());
    EXPECT_EQ(url.absoluteURL(), url);
    EXPECT_EQ(url.description(), NSString(u"http://h/"));
    EXPECT_FALSE(url == NSURL::URLWithString(u"http://h"));
    EXPECT_FALSE(url == id(NSString(u"http://h/")));
}

TEST(NSURL, FileURLsEscapeThePathAndGiveItBack) {
    const NSString path = u"/a b/é?#%;[]";
    const NSURL url = NSURL::fileURLWithPath_isDirectory(path, false);
    EXPECT_EQ(url.absoluteString(), NSString(u"file:///a%20b/%C3%A9%3F%23%25%3B%5B%5D"));
    EXPECT_EQ(url.path(), path);
    EXPECT_TRUE(url.isFileURL());
    EXPECT_TRUE(NSURL::URLWithString(u"FILE:///x").isFileURL());
    EXPECT_FALSE(NSURL::URLWithString(u"files:///x").isFileURL());
    EXPECT_FALSE(NSURL::URLWithString(u"/x").isFileURL());
}

TEST(NSURL, FileURLsKeepBytesThatAreNoUTF8) {
    const NSString path = NSString::fromFileSystem("/caf\xE9.pdf");
    const NSURL url = NSURL::fileURLWithPath_isDirectory(path, false);
    EXPECT_EQ(url.absoluteString(), NSString(u"file:///caf%E9.pdf"));
    EXPECT_EQ(url.path(), path);
    EXPECT_TRUE(NSURL::fileURLWithPath(u"/\xD800").isNil()) << "no path";
}

TEST(NSURL, FileURLsOfFoldersEndInASlash) {
    const TemporaryFolder folder;
    folder.write("file", "x");
    const NSString root = NSString::fromUTF8(folder.path().string());
    EXPECT_TRUE(NSURL::fileURLWithPath(root).absoluteString().hasSuffix(u"/"));
    EXPECT_FALSE(NSURL::fileURLWithPath(folder.pathOf("file")).absoluteString().hasSuffix(u"/"));
    EXPECT_FALSE(NSURL::fileURLWithPath(folder.pathOf("missing")).absoluteString().hasSuffix(u"/"));
    EXPECT_EQ(NSURL::fileURLWithPath_isDirectory(u"/x/", true).absoluteString(), NSString(u"file:///x/"));
    EXPECT_EQ(NSURL::fileURLWithPath_isDirectory(u"/x", true).path(), NSString(u"/x"));
}

TEST(NSURL, ARelativePathIsTakenFromTheWorkingFolder) {
    const std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(NSURL::fileURLWithPath_isDirectory(u"some file", false).path(),
              NSString::fromUTF8(here + "/some file"));
}

} // namespace qrv
