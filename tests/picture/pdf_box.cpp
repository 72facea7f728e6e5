#include "pdf_box.h"

#include <QRegularExpression>
#include <QString>

namespace goniogrid::test {

std::vector<double> MediaBox(const QByteArray& pdf) {
  const QRegularExpression box(
      QStringLiteral(R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])"));
  const QRegularExpressionMatch m = box.match(QString::fromLatin1(pdf));
  if (!m.hasMatch()) return {};
  return {m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
          m.captured(4).toDouble()};
}

}  // namespace goniogrid::test
