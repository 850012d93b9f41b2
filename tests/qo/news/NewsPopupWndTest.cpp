/*
 * Checks that an article's title, time, source and text come out as escaped text in the page that
 * the static ArticlePage builds, and that ShowArticle on a popup without a window returns FALSE
 * and leaves the shown HTML empty.
 */
#include "qo/news/NewsPopupWnd.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NewsPopupArticleTest, TheArticleIsTextInItsPage) {
  NewsArticle article;
  article.title = "A<b>&\"";
  article.when = "12/22 08:35";
  article.source = "<i>";
  // The \r has to go together with its \n: left in, it would stand before the closing paragraph
  // tag and break the exact match.
  article.text = "first line\r\n\n<script>alert(1)</script>\nlast";
  const std::string page = CNewsPopupWnd::ArticlePage(article);
  EXPECT_NE(page.find("<h1>A&lt;b&gt;&amp;&quot;</h1>"), std::string::npos) << page;
  EXPECT_NE(page.find("<div class=\"when\">12/22 08:35　&lt;i&gt;</div>"), std::string::npos)
      << page;
  // One paragraph a line; empty lines make none, and nothing of the text is markup.
  EXPECT_NE(page.find("<p>first line</p><p>&lt;script&gt;alert(1)&lt;/script&gt;</p><p>last</p>"
                      "</body>"),
            std::string::npos)
      << page;
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  EXPECT_EQ(page.find("<i>"), std::string::npos);
}

TEST(NewsPopupArticleTest, APopupWithoutWindowShowsNothing) {
  CNewsPopupWnd popup;
  NewsArticle article;
  article.title = "t";
  article.text = "x";
  EXPECT_FALSE(popup.ShowArticle(article));
  EXPECT_TRUE(popup.GetShownHtml().empty());
}

}  // namespace
