/*
 * Builds a large Access file from a small one. mdbtools reads the table's raw rows and the places
 * in the file that describe the table. Copies of those rows are packed into new data pages, which
 * are appended, behind a new usage-map page, to a byte copy of the source. readLayout gathers the
 * rows, the page size, the row-count offsets and the file offset of the table's page-map row, and
 * dataPages fills the pages. writeRepeatedAccessTable then rewrites that map row to reference the
 * appended bitmap page and stores the new row count in the definition page.
 */
#include "AccessFileGenerator.h"

#include <QFile>

// glib first: mdbtools.h includes it inside its C block.
#include <glib.h>
#include <mdbtools.h>

#include <vector>

namespace voxtrel::bench {
namespace {

using Page = QByteArray;

// Little endian: 0x1234 is stored as 0x34, then 0x12.
void put16(QByteArray &bytes, qsizetype at, unsigned value) {
  bytes[at] = static_cast<char>(value & 0xff);
  bytes[at + 1] = static_cast<char>((value >> 8) & 0xff);
}

void put32(QByteArray &bytes, qsizetype at, unsigned value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

struct TableLayout {
  std::vector<QByteArray> rows; // the raw rows, as stored on their pages
  unsigned definitionPage = 0;  // the table's definition page
  qint64 mapOffset = 0;         // file offset of its page map
  size_t mapSize = 0;
  int pageSize = 0;
  // Where a data page keeps its 2-byte row count; the row offset table follows directly after it.
  int rowCountOffset = 0;
  // Offset of the table's row count inside its definition page.
  int rowCountInDefinition = 0;
};

bool readLayout(const QString &source, const QString &table, TableLayout &layout) {
  MdbHandle *mdb = mdb_open(QFile::encodeName(source).constData(), MDB_NOFLAGS);
  if (!mdb)
    return false;
  QByteArray name = table.toUtf8();
  MdbTableDef *definition = mdb_read_table_by_name(mdb, name.data(), MDB_TABLE);
  bool ok = definition != nullptr;
  if (ok) {
    mdb_read_columns(definition);
    mdb_rewind_table(definition);
    layout.pageSize = static_cast<int>(mdb->fmt->pg_size);
    layout.rowCountOffset = mdb->fmt->row_count_offset;
    layout.rowCountInDefinition = mdb->fmt->tab_num_rows_offset;
    while (mdb_fetch_row(definition)) {
      // The row's page is loaded first so mdb_find_row can locate the row in pg_buf; the row just
      // fetched is cur_row - 1.
      mdb_read_pg(mdb, definition->cur_phys_pg);
      int start = 0;
      size_t length = 0;
      mdb_find_row(mdb, static_cast<int>(definition->cur_row) - 1, &start, &length);
      // The bytes are copied out because the next mdb_read_pg overwrites pg_buf.
      layout.rows.emplace_back(reinterpret_cast<const char *>(mdb->pg_buf) + start, static_cast<qsizetype>(length));
    }
    layout.definitionPage = definition->entry->table_pg;
    mdb_read_pg(mdb, layout.definitionPage);
    const long mapRow = mdb_pg_get_int32(mdb, mdb->fmt->tab_usage_map_offset);
    void *buffer = nullptr;
    int offset = 0;
    // At least five map bytes are needed for the leading byte and the page number written later.
    // At least one row is needed because dataPages picks rows modulo their count.
    ok = mdb_find_pg_row(mdb, static_cast<int>(mapRow), &buffer, &offset, &layout.mapSize) == 0 &&
         layout.mapSize >= 5 && !layout.rows.empty();
    // The map row number holds the page in its upper bits and the row in the low 8 bits. With
    // 4096-byte pages, 0x0305 is row 5 on page 3, at file offset 12288 + offset.
    layout.mapOffset = static_cast<qint64>(mapRow >> 8) * layout.pageSize + offset;
    mdb_free_tabledef(definition);
  }
  mdb_close(mdb);
  return ok;
}

// Data pages holding `count` rows taken from the layout's rows in turn.
std::vector<Page> dataPages(const TableLayout &layout, int count) {
  std::vector<Page> pages;
  size_t next = 0;
  for (int made = 0; made < count;) {
    Page page(layout.pageSize, '\0');
    page[0] = 1;
    page[1] = 1;
    put32(page, 4, layout.definitionPage);
    int rows = 0;
    // Rows are placed from the page end downwards, while their 2-byte offsets grow upwards from
    // rowCountOffset + 2.
    int end = layout.pageSize;
    while (made < count) {
      const QByteArray &row = layout.rows[next % layout.rows.size()];
      const int offsetTableEnd = layout.rowCountOffset + 2 + 2 * (rows + 1);
      // A row that would reach into the offset table, counting its own new entry, ends this page;
      // the same row then goes first on the next page.
      if (end - row.size() < offsetTableEnd)
        break;
      end -= static_cast<int>(row.size());
      page.replace(end, row.size(), row);
      put16(page, layout.rowCountOffset + 2 + 2 * rows, static_cast<unsigned>(end));
      ++rows;
      ++made;
      ++next;
    }
    put16(page, layout.rowCountOffset, static_cast<unsigned>(rows));
    // Bytes 2 and 3 hold the free space left between the end of the offset table and the lowest
    // row.
    put16(page, 2, static_cast<unsigned>(end - (layout.rowCountOffset + 2 + 2 * rows)));
    pages.push_back(page);
  }
  return pages;
}

} // namespace

bool writeRepeatedAccessTable(const QString &source, const QString &table, int rows, const QString &target) {
  TableLayout layout;
  QFile in(source);
  if (!readLayout(source, table, layout) || !in.open(QIODevice::ReadOnly))
    return false;
  QByteArray file = in.readAll();
  // The map is appended right after the existing pages, so their count becomes its page number: a
  // 40-page file puts the map on page 40 and the data on page 41 onwards.
  const unsigned mapPage = static_cast<unsigned>(file.size() / layout.pageSize);
  const std::vector<Page> pages = dataPages(layout, rows);
  // A page map of the second kind: one bitmap page that marks the new pages.
  Page map(layout.pageSize, '\0');
  map[0] = 0x05;
  map[1] = 0x01;
  for (size_t i = 0; i < pages.size(); ++i) {
    const unsigned page = mapPage + 1 + static_cast<unsigned>(i);
    // Page p is bit p % 8 of byte 4 + p / 8; for example, page 41 is bit 1 of byte 9.
    map[4 + page / 8] = static_cast<char>(map[4 + page / 8] | (1 << (page % 8)));
  }
  // The new map row has the same size as the old one, so no later byte in the file moves; it holds
  // a leading 1 and the map's page number.
  QByteArray reference(static_cast<qsizetype>(layout.mapSize), '\0');
  reference[0] = 1;
  put32(reference, 1, mapPage);
  file.replace(layout.mapOffset, reference.size(), reference);
  put32(file, static_cast<qsizetype>(layout.definitionPage) * layout.pageSize + layout.rowCountInDefinition,
        static_cast<unsigned>(rows));
  // The map goes first so it lands on page mapPage, followed by the data pages in order.
  file += map;
  for (const Page &page : pages)
    file += page;
  QFile out(target);
  // True only when the whole file was written.
  return out.open(QIODevice::WriteOnly) && out.write(file) == file.size();
}

} // namespace voxtrel::bench
