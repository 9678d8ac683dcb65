#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fiscal/layouts/dfe_report.h"
#include "fiscal/xml/dfe_util.h"
#include "platform/report/pdf_output.h"
#include "platform/report/report.h"

// The output frames every printout shares (DANFE, DACTE, their events and voidings): a batch
// of per-document forms chained into one job, one form to one PDF, one form to screen or printer.
namespace zx::fiscal {

// What a printout calls itself on screen and in the PDF's creator field.
struct TOrigemImpressao {
    QString criador;  // "Zentorix (Componente NF-e)"
    QString janela;   // preview window caption
};

// One form: its report and, for the PDF, its document information.
struct TFormularioDFe {
    virtual ~TFormularioDFe() = default;
    report::Report relatorio;
    report::PdfInfo info;
};

report::Job JobDFe(const TZxDFeReport& componente);

// Shows the job in the preview or sends it to the component's printer.
void ImprimeJobDFe(const report::Job& job, const TZxDFeReport& componente, const QString& titulo,
                   const TOrigemImpressao& origem);

// Prints the reports as one job, each numbering its pages from 1; nothing for an empty list.
void ImprimeLoteDFe(TZxDFeReport& componente, const std::vector<report::Report*>& relatorios,
                    const TOrigemImpressao& origem);

// One form per document, made by `monta` (a unique_ptr to a form with Relatorio()), printed as
// one job; every form is freed at the end, also on failure.
template <class Documento, class Monta>
void ImprimeLoteFormularios(TZxDFeReport& componente, const std::vector<const Documento*>& lista,
                            const TOrigemImpressao& origem, Monta&& monta) {
    using Formulario = typename decltype(monta(*lista.front()))::element_type;
    std::vector<std::unique_ptr<Formulario>> formularios;
    std::vector<report::Report*> relatorios;
    for (const Documento* d : lista) {
        formularios.push_back(monta(*d));
        relatorios.push_back(&formularios.back()->Relatorio());
    }
    ImprimeLoteDFe(componente, relatorios, origem);
}

// The loaded document whose identifier's digits are the key's, none when no one is; with
// nothing loaded, the one given. `id` reads a document's identifier.
template <class Documento, class Id>
const Documento* DocumentoDaChave(const std::vector<const Documento*>& carregados,
                                  const std::string& chave, const Documento* dado, Id&& id) {
    if (carregados.empty()) {
        return dado;
    }
    const std::string digitos = SoDigitos(chave);
    for (const Documento* d : carregados) {
        if (SoDigitos(id(*d)) == digitos) {
            return d;
        }
    }
    return nullptr;
}

// Writes one report to the file (its folder created first); raises the component's message when
// the name is empty or the folder cannot be made.
void GravaPDFDFe(TZxDFeReport& componente, report::Report& relatorio, const QString& arquivo,
                 report::PdfInfo info, const TOrigemImpressao& origem);

// One form printed, or written to `arquivo` when it is not empty.
void ImprimeOuGravaDFe(TZxDFeReport& componente, TFormularioDFe& formulario,
                       const QString& arquivo, const TOrigemImpressao& origem);

}  // namespace zx::fiscal
