#include "fiscal/layouts/dfe_impressao.h"

#include "platform/report/engine.h"
#include "platform/report/preview_window.h"
#include "platform/report/printer_output.h"

namespace zx::fiscal {

report::Job JobDFe(const TZxDFeReport& componente) {
    report::Job job;
    if (componente.Relogio) {
        job.clock = componente.Relogio;
    }
    return job;
}

namespace {

// The window keeps its own copy of the job and lays out the pages after the first while it
// shows: a progress window hooked into that copy would be gone by then, so none is hooked.
void MostraPreviewDFe(const report::Job& job, const QString& titulo,
                      const TOrigemImpressao& origem, const QString& legenda) {
    report::PdfInfo info;
    info.title = titulo;
    info.creator = origem.criador;
    report::PreviewWindow janela(job, info);
    janela.setWindowTitle(legenda);
    janela.exec();
}

}  // namespace

void ImprimeJobDFe(const report::Job& dado, const TZxDFeReport& componente, const QString& titulo,
                   const TOrigemImpressao& origem) {
    report::Job job = dado;
    const TAjusteImpressao ajuste = TDFeReportFortes::AjustaReport(componente);
    if (componente.MostraPreview) {
        MostraPreviewDFe(job, titulo, origem, origem.janela);
        return;
    }
    report::PrintOptions opcoes = ajuste.opcoes;
    opcoes.documentName = titulo;
    if (ajuste.MostraDialogo && !TDFeReportFortes::DialogoImpressao(opcoes)) {
        return;
    }
    // No printer on this computer and none named: the document goes to the screen, from where
    // it is saved as PDF, instead of an error that ends the print.
    if (opcoes.outputFile.isEmpty() && opcoes.printerName.isEmpty() &&
        report::printerNames().isEmpty()) {
        MostraPreviewDFe(job, titulo, origem,
                         origem.janela +
                             QStringLiteral(" - Nenhuma impressora instalada: salve em PDF"));
        return;
    }
    TDFeReportFortes::ComProgresso(job, ajuste.MostraProgresso,
                                   [&] { report::printJob(job, opcoes); });
}

void ImprimeLoteDFe(TZxDFeReport& componente, const std::vector<report::Report*>& relatorios,
                    const TOrigemImpressao& origem) {
    if (relatorios.empty()) {
        return;
    }
    report::Job job = JobDFe(componente);
    for (report::Report* r : relatorios) {
        r->restartPageNumbers = true;
        job.reports.push_back(r);
    }
    ImprimeJobDFe(job, componente, job.reports.front()->title, origem);
}

void GravaPDFDFe(TZxDFeReport& componente, report::Report& relatorio, const QString& arquivo,
                 report::PdfInfo info, const TOrigemImpressao& origem) {
    const QString nome = TDFeReportFortes::AjustaFiltroPDF(componente, arquivo);
    report::Job job = JobDFe(componente);
    job.reports.push_back(&relatorio);
    info.creator = origem.criador;
    TDFeReportFortes::ComProgresso(job, componente.MostraStatus,
                                   [&] { report::writePdf(job, nome, info); });
}

void ImprimeOuGravaDFe(TZxDFeReport& componente, TFormularioDFe& f, const QString& arquivo,
                       const TOrigemImpressao& origem) {
    if (!arquivo.isEmpty()) {
        GravaPDFDFe(componente, f.relatorio, arquivo, f.info, origem);
        return;
    }
    report::Job job = JobDFe(componente);
    job.reports.push_back(&f.relatorio);
    ImprimeJobDFe(job, componente, f.relatorio.title, origem);
}

}  // namespace zx::fiscal
