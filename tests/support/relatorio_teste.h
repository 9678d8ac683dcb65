#pragma once
// What the report window tests share: the company on A4 with its name on the page, reports
// printed to the preview and saved as a PDF read back by pdftotext, and amounts written as the
// reports print them.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/ubarra_progresso.h"
#include "forms/relatorio.h"
#include "platform/report/preview_window.h"
#include "platform/report/report_fixtures.h"
#include "support/janela_teste.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cmath>

namespace zx::test {

// A printed line holding these texts in this order, read from pdftotext's layout: any run of
// blanks between them (the reader may also close up runs inside a text, "T.O.T.A.L.  G.E.R.A.L.").
// `na_mesma_linha`: the texts stand on one line of the page, never across a line break.
inline QRegularExpression linha_impressa(const QStringList& textos, bool na_mesma_linha = false) {
    QStringList partes;
    for (const QString& t : textos) {
        for (const QString& palavra : t.split(u' ', Qt::SkipEmptyParts)) {
            partes << QRegularExpression::escape(palavra);
        }
    }
    const QString entre = na_mesma_linha ? QStringLiteral("[ \\t]+") : QStringLiteral("\\s+");
    return QRegularExpression(QStringLiteral("(^|\\s)") + partes.join(entre) + QStringLiteral("(\\s|$)"),
                              na_mesma_linha ? QRegularExpression::MultilineOption
                                             : QRegularExpression::NoPatternOption);
}

// "1.234,50", "-5,00": written here rather than by the system's formatter the tests check.
inline QString reais(double v) {
    const qint64 c = std::llround(std::fabs(v) * 100);
    QString inteiro = QString::number(c / 100);
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3) {
        inteiro.insert(i, u'.');
    }
    return (v < 0 && c != 0 ? QStringLiteral("-") : QString()) + inteiro + u',' +
           QString::number(c % 100).rightJustified(2, u'0');
}

// `botao` of a report window sent to the preview ("Vídeo"), saved as the PDF `pdf`; its text,
// or empty when no preview opened.
inline QString imprimeVideoEmPdf(Driver& d, const QString& botao, const QString& pdf) {
    QFile::remove(pdf);
    comJanelas([&] { d.clica(botao); },
               {[](Driver& destino) {
                    destino.clica(QStringLiteral("rbVideo"));
                    destino.clica(QStringLiteral("btnok"));
                },
                [&](Driver& p) { static_cast<report::PreviewWindow*>(p.janela())->savePdf(pdf); }});
    return QFile::exists(pdf) ? report::testing::pdfText(pdf) : QString();
}

class RelatorioImpressoTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        pausa_final_barra_progresso = 0;
        forms::impressora_relatorios = {};
        forms::configura_impressora_relatorios = nullptr;
        executa("UPDATE CAD_EMPRESA SET NOME = 'LOJA ZENTORIX LTDA', TIPO_PAPEL_PADRAO_IMPRESSORA = 'Folha A4' "
                "WHERE CADASTRO = 1");
        dm->qryempresa.refresh();
    }

    // `botao` ("btnfiltrar" of a report-only window, "btnimprimir" of a grid) sent to the
    // preview, saved as a PDF; its text, or empty when no preview opened.
    QString imprimeVideo(Driver& d, const QString& botao) {
        return imprimeVideoEmPdf(d, botao, pasta_.filePath(QStringLiteral("relatorio.pdf")));
    }

private:
    QTemporaryDir pasta_;
};

}  // namespace zx::test
