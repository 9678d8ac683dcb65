#pragma once
// The printed boleto judged from outside: its PDF page rendered at 300 dpi by pdftoppm, the bars
// read by zbarimg and the text by pdftotext, every program waited for as long as a loaded
// machine needs; the code read is then taken by the independent reader.

#include "finance/boletos/gbCobranca.h"
#include "support/cnab/programas_cnab.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace zx::test {

// What a program wrote on its standard output; a failure to start, to end or an exit code other
// than 0 fails the test and answers empty.
inline QString saida_programa(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!aguardaFim(p) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << programa.toStdString() << " " << argumentos.join(u' ').toStdString()
                      << ": " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The codes zbarimg reads on the PDF's page rendered at 300 dpi (the picture is left in `pasta`).
inline QStringList barras_pdf(const QString& pdf, const QString& pasta) {
    const QString base = QDir(pasta).filePath(QStringLiteral("pagina"));
    saida_programa(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                    QStringLiteral("-singlefile"), pdf, base});
    // zbarimg ends with 4 when it finds no code: the caller's count of codes says so better.
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"),
               {QStringLiteral("--raw"), QStringLiteral("-q"), base + QStringLiteral(".png")});
    EXPECT_TRUE(aguardaFim(zbar));
    return QString::fromUtf8(zbar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// The page's text as pdftotext lays it out.
inline QString texto_pdf(const QString& pdf) {
    return saida_programa(QStringLiteral("pdftotext"),
                          {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// The typed line printed on the page, as pdftotext reads it; empty when there is none.
inline QString linha_digitavel_pdf(const QString& pdf) {
    static const QRegularExpression linha(
        QStringLiteral("\\d{5}\\.\\d{5} \\d{5}\\.\\d{6} \\d{5}\\.\\d{6} \\d \\d{14}"));
    return linha.match(texto_pdf(pdf)).captured(0);
}

// The page's typed line and the bars read from it, taken by the npm validators.
inline void confere_linha_impressa(const QString& pdf, const QString& barras) {
    const QString linha = linha_digitavel_pdf(pdf);
    EXPECT_FALSE(linha.isEmpty()) << "no typed line on the page";
    const SaidaPrograma npm = valida_boleto_npm(barras, linha);
    EXPECT_EQ(npm.codigo, 0) << linha.toStdString() << ": " << npm.erros.toStdString() << npm.saida.toStdString();
}

// The title's boleto saved as "boleto.pdf" in `pasta` and its bars read back: one code, the
// title's own 44 digits, which the independent reader takes. `lido` gets the code; run it under
// ASSERT_NO_FATAL_FAILURE.
inline void le_barras_boleto(TgbTitulo& titulo, const QString& pasta, QString& lido) {
    lido.clear();
    titulo.SalvaBoletoPDF(pasta, QStringLiteral("boleto.pdf"));
    const QString pdf = QDir(pasta).filePath(QStringLiteral("boleto.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    const QStringList lidos = barras_pdf(pdf, pasta);
    ASSERT_EQ(lidos.size(), 1) << lidos.join(u'|').toStdString();
    EXPECT_EQ(lidos.first(), titulo.CodigoBarras()->Codigo);
    const SaidaPrograma leitor = roda_python("tests/support/cnab/leitor_cnab.py",
                                             {QStringLiteral("--codigo-barras"), lidos.first()});
    EXPECT_EQ(leitor.codigo, 0) << leitor.erros.toStdString();
    lido = lidos.first();
    confere_linha_impressa(pdf, lido);
}

}  // namespace zx::test
