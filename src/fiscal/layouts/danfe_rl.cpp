/*
 * Turns an NF-e into a printed batch or a PDF: a factory creates the form, its fields are filled,
 * Prepara builds the report, and the result goes to the shared DF-e print or PDF routines. Both
 * routes build the form through one helper, so they differ only in the pixel reduction and the
 * document data. The text wrapping and line limits here serve the derived forms.
 */
#include "fiscal/layouts/danfe_rl.h"

#include "fiscal/layouts/danfe_report.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/layouts/dfe_impressao.h"

#include <cmath>

namespace zx::fiscal {

TfrlDANFeRL::TfrlDANFeRL() = default;
TfrlDANFeRL::~TfrlDANFeRL() = default;

// An orientation other than these two leaves the limits as they were; the starting values in the
// class equal the portrait ones.
void TfrlDANFeRL::ConfiguraLimites(TdfeTipoImpressao orientacao) {
    if (orientacao == tiRetrato) {
        LinhasInfAd = 10;
        CaracteresInfAd = 81;
        CaracteresContinuacao = 129;
    } else if (orientacao == tiPaisagem) {
        LinhasInfAd = 12;
        CaracteresInfAd = 142;
        CaracteresContinuacao = 204;
    }
}

void TfrlDANFeRL::QuebraTexto(QString texto, int largura, QStringList& linhas) {
    // The pair goes first; replacing the line feed alone would leave a stray carriage return in
    // the text.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral(";"));
    texto.replace(u'\n', u';');
    const qsizetype total = texto.size();
    // A width below 1 would yield empty pieces and pos would never advance.
    if (largura < 1) {
        return;
    }
    // Until the whole text is taken: a count of lines fixed from the length would drop the
    // tail of a text of many short ";" lines. Every round takes at least one character.
    qsizetype pos = 0;
    while (pos < total) {
        const QString pedaco = texto.mid(pos, largura);
        QString linha;
        const qsizetype ponto = pedaco.indexOf(u';');
        const qsizetype branco = pedaco.lastIndexOf(u' ');
        // The first ";" in the window wins over any blank. Otherwise the cut falls after the last
        // blank: "ab cd ef" at width 5 gives "ab " and then "cd ef".
        if (ponto >= 0) {
            linha = pedaco.left(ponto + 1);
        } else if (branco < 0 || branco == pedaco.size() - 1 || total - pos <= largura + 1) {
            linha = pedaco;
        } else {
            linha = pedaco.left(branco + 1);
        }
        // Advances by the uncut length, before the leading blank is dropped, so pos stays in step
        // with the source text.
        pos += linha.size();
        if (!linha.isEmpty()) {
            if (linha.startsWith(u' ')) {
                linha.remove(0, 1);
            }
            linhas << linha;
        }
    }
}

const TOrigemImpressao& OrigemNFe() {
    static const TOrigemImpressao origem{QStringLiteral("Zentorix (Componente NF-e)"),
                                         QStringLiteral("DANFe")};
    return origem;
}

void ImprimeJob(const report::Job& job, const TZxNFeDANFeRL& componente, const QString& titulo) {
    ImprimeJobDFe(job, componente, titulo, OrigemNFe());
}

namespace {

// The form keeps plain pointers to the note and the component, so both must outlive it. The fields
// are set before Prepara because it reads them.
std::unique_ptr<TfrlDANFeRL> MontaDANFe(TfrlDANFeRL::Fabrica fabrica, TZxNFeDANFeRL& componente,
                                        const TNFe& nfe, int reducao) {
    auto f = fabrica();
    f->NFe = &nfe;
    f->Componente = &componente;
    f->ReducaoPDF = reducao;
    f->Prepara();
    return f;
}

}  // namespace

void TfrlDANFeRL::ImprimeLote(Fabrica fabrica, TZxNFeDANFeRL& componente,
                              const std::vector<const TNFe*>& notas) {
    ImprimeLoteFormularios(componente, notas, OrigemNFe(), [&](const TNFe& n) {
        return MontaDANFe(fabrica, componente, n, 0);
    });
}

void TfrlDANFeRL::GravaPDF(Fabrica fabrica, TZxNFeDANFeRL& componente, const TNFe& nfe,
                           const QString& arquivo) {
    TDFeReportFortes::AjustaFiltroPDF(componente, arquivo);
    // The form must stay alive until the PDF is written, since Relatorio returns a reference to
    // its member.
    auto f = MontaDANFe(fabrica, componente, nfe, 10);

    const QString numero = FormataNumeroNF(nfe.ide.nNF);
    report::PdfInfo info;
    info.title = QStringLiteral("DANFE - Nota fiscal nº ") + numero;
    info.keywords = QStringLiteral("Número:") + numero + QStringLiteral("; Data de emissão: ") +
                    FormataData(nfe.ide.dhEmi) + QStringLiteral("; Destinatário: ") +
                    Qs(nfe.dest.xNome) + QStringLiteral("; CNPJ: ") + Qs(nfe.dest.CNPJouCPF) +
                    QStringLiteral("; Valor total: ") + FormataBR(nfe.total.ICMSTot.vNF);
    GravaPDFDFe(componente, f->Relatorio(), arquivo, info, OrigemNFe());
}

}  // namespace zx::fiscal
