#include "fiscal/layouts/danfe_rl.h"

#include "fiscal/layouts/danfe_report.h"
#include "fiscal/nfe/nfe.h"
#include "platform/report/engine.h"
#include "platform/report/pdf_output.h"
#include "platform/report/preview_window.h"
#include "platform/report/printer_output.h"

#include <cmath>

namespace zx::fiscal {

TfrlDANFeRL::TfrlDANFeRL() = default;
TfrlDANFeRL::~TfrlDANFeRL() = default;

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
    texto.replace(QStringLiteral("\r\n"), QStringLiteral(";"));
    texto.replace(u'\n', u';');
    const qsizetype total = texto.size();
    if (largura < 1) {
        return;
    }
    const qsizetype vezes = (total + largura - 1) / largura + 20;
    qsizetype pos = 0;
    for (qsizetype i = 0; i < vezes && pos < total; ++i) {
        const QString pedaco = texto.mid(pos, largura);
        QString linha;
        const qsizetype ponto = pedaco.indexOf(u';');
        const qsizetype branco = pedaco.lastIndexOf(u' ');
        if (ponto >= 0) {
            linha = pedaco.left(ponto + 1);
        } else if (branco < 0 || branco == pedaco.size() - 1 || total - pos <= largura + 1) {
            linha = pedaco;
        } else {
            linha = pedaco.left(branco + 1);
        }
        pos += linha.size();
        if (!linha.isEmpty()) {
            if (linha.startsWith(u' ')) {
                linha.remove(0, 1);
            }
            linhas << linha;
        }
    }
}

void ImprimeJob(const report::Job& dado, const TZxNFeDANFeRL& componente, const QString& titulo) {
    report::Job job = dado;
    const TAjusteImpressao ajuste = TDFeReportFortes::AjustaReport(componente);
    if (componente.MostraPreview) {
        report::PdfInfo info;
        info.title = titulo;
        info.creator = QStringLiteral("Zentorix (Componente NF-e)");
        std::unique_ptr<report::PreviewWindow> janela;
        TDFeReportFortes::ComProgresso(job, ajuste.MostraProgresso, [&] {
            janela = std::make_unique<report::PreviewWindow>(job, info);
        });
        janela->setWindowTitle(QStringLiteral("DANFe"));
        janela->exec();
        return;
    }
    report::PrintOptions opcoes = ajuste.opcoes;
    opcoes.documentName = titulo;
    if (ajuste.MostraDialogo && !TDFeReportFortes::DialogoImpressao(opcoes)) {
        return;
    }
    TDFeReportFortes::ComProgresso(job, ajuste.MostraProgresso,
                                   [&] { report::printJob(job, opcoes); });
}

namespace {

report::Job JobDe(const TZxNFeDANFeRL& componente) {
    report::Job job;
    if (componente.Relogio) {
        job.clock = componente.Relogio;
    }
    return job;
}

}  // namespace

void TfrlDANFeRL::ImprimeLote(Fabrica fabrica, TZxNFeDANFeRL& componente,
                              const std::vector<const TNFe*>& notas) {
    std::vector<std::unique_ptr<TfrlDANFeRL>> formularios;
    report::Job job = JobDe(componente);
    for (const TNFe* nfe : notas) {
        auto f = fabrica();
        f->NFe = nfe;
        f->Componente = &componente;
        f->ReducaoPDF = 0;
        f->Prepara();
        f->Relatorio().restartPageNumbers = true;
        job.reports.push_back(&f->Relatorio());
        formularios.push_back(std::move(f));
    }
    if (job.reports.empty()) {
        return;
    }
    ImprimeJob(job, componente, job.reports.front()->title);
}

void TfrlDANFeRL::GravaPDF(Fabrica fabrica, TZxNFeDANFeRL& componente, const TNFe& nfe,
                           const QString& arquivo) {
    const QString nome = TDFeReportFortes::AjustaFiltroPDF(componente, arquivo);
    auto f = fabrica();
    f->NFe = &nfe;
    f->Componente = &componente;
    f->ReducaoPDF = 10;
    f->Prepara();
    report::Job job = JobDe(componente);
    job.reports.push_back(&f->Relatorio());

    const QString numero = FormataNumeroNF(nfe.ide.nNF);
    report::PdfInfo info;
    info.title = QStringLiteral("DANFE - Nota fiscal nº ") + numero;
    info.creator = QStringLiteral("Zentorix (Componente NF-e)");
    info.keywords = QStringLiteral("Número:") + numero + QStringLiteral("; Data de emissão: ") +
                    FormataData(nfe.ide.dhEmi) + QStringLiteral("; Destinatário: ") +
                    Qs(nfe.dest.xNome) + QStringLiteral("; CNPJ: ") + Qs(nfe.dest.CNPJouCPF) +
                    QStringLiteral("; Valor total: ") + FormataBR(nfe.total.ICMSTot.vNF);
    TDFeReportFortes::ComProgresso(job, componente.MostraStatus,
                                   [&] { report::writePdf(job, nome, info); });
}

}  // namespace zx::fiscal
