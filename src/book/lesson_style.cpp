#include "book/lesson_page.h"

namespace oq::book {

// The look of the sample lessons. The last rules are for Markdown's tables:
// they right-align and centre the columns it asks for, which the cells' left
// alignment above would otherwise override, and stripe the same rows as in a
// table whose heading row is its first (Markdown's heading row is in a
// <thead> of its own, which moves the count of the rows below it by one).
const char LessonStylesheet[] = R"css(/* The lessons' one stylesheet: plain, readable, and with no outside resources. */

html {
  background: #ffffff;
}

body {
  margin: 0 auto;
  padding: 12px 20px 24px;
  max-width: 48em;
  font-family: "DejaVu Sans", "Liberation Sans", Arial, sans-serif;
  font-size: 16px;
  line-height: 1.5;
  color: #1f2933;
}

.path {
  margin: 0 0 4px;
  font-size: 13px;
  color: #61707d;
}

.path a {
  color: #61707d;
}

h1 {
  margin: 0 0 12px;
  padding-bottom: 6px;
  border-bottom: 3px solid #2f7ebf;
  font-size: 26px;
  line-height: 1.25;
  color: #174a7c;
}

h2 {
  margin: 22px 0 8px;
  font-size: 20px;
  color: #1f5f99;
}

h3 {
  margin: 16px 0 6px;
  font-size: 17px;
  color: #2b3a47;
}

p {
  margin: 0 0 10px;
}

.lead {
  font-size: 17px;
  color: #33475b;
}

a {
  color: #1f63a8;
}

ul,
ol {
  margin: 0 0 10px;
  padding-left: 28px;
}

li {
  margin-bottom: 3px;
}

table {
  margin: 8px 0 14px;
  border-collapse: collapse;
}

th,
td {
  padding: 5px 10px;
  border: 1px solid #b8c4ce;
  text-align: left;
  vertical-align: top;
}

th {
  background: #e3eef8;
}

tr:nth-child(even) td {
  background: #f6f9fc;
}

td.num,
th.num {
  text-align: right;
}

figure {
  margin: 14px 0;
  text-align: center;
}

figure img {
  max-width: 100%;
  height: auto;
}

figcaption {
  margin-top: 4px;
  font-size: 14px;
  color: #52606d;
}

.remember {
  margin: 14px 0;
  padding: 8px 14px;
  border-left: 5px solid #e0a200;
  background: #fff7dc;
}

.remember b:first-child {
  color: #8a5a00;
}

.example {
  margin: 12px 0;
  padding: 8px 14px;
  border-left: 5px solid #3f9c5a;
  background: #eef8f0;
}

.tasks {
  margin: 20px 0 14px;
  padding: 8px 16px 4px;
  border: 2px dashed #2f7ebf;
  border-radius: 8px;
  background: #f4f9fe;
}

.tasks h2 {
  margin-top: 4px;
}

details {
  margin: 4px 0 10px;
}

summary {
  cursor: pointer;
  color: #1f63a8;
}

kbd {
  display: inline-block;
  padding: 0 6px;
  border: 1px solid #8d99a6;
  border-bottom-width: 3px;
  border-radius: 4px;
  background: #f7f7f7;
  font-family: "DejaVu Sans Mono", "Liberation Mono", monospace;
  font-size: 14px;
}

code {
  font-family: "DejaVu Sans Mono", "Liberation Mono", monospace;
  font-size: 15px;
  background: #f0f3f6;
  padding: 0 3px;
  white-space: nowrap;
}

.pager {
  display: flex;
  justify-content: space-between;
  margin-top: 26px;
  padding-top: 8px;
  border-top: 1px solid #c9d3dc;
  font-size: 15px;
}

@media print {
  .pager {
    display: none;
  }
}

thead + tbody tr:nth-child(even) td {
  background: transparent;
}

thead + tbody tr:nth-child(odd) td {
  background: #f6f9fc;
}

th[align="right"],
td[align="right"] {
  text-align: right;
}

th[align="center"],
td[align="center"] {
  text-align: center;
}
)css";

} // namespace oq::book
