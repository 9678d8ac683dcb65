#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "fiscal/layouts/dfe_report.h"
#include "fiscal/mdfe/mdfe_componente.h"
#include "platform/report/report.h"

namespace zx::fiscal {

namespace mdfe {
class TMDFe;
struct TEventoMDFeItem;
}  // namespace mdfe

// The DAMDFE component without a layout: its link to the MDF-e component (both ways, through
// the component's own DAMDFE link), the switches the form reads and four print operations.
class TZxMDFeDAMDFeClass : public TZxDFeReport, public mdfe::TZxMDFeDAMDFEClass {
public:
    bool ImprimeHoraSaida = false;
    QString ImprimeHoraSaida_Hora;
    TdfeTipoImpressao TipoDAMDFe = tiSemGeracao;
    TdfeTamanhoPapel TamanhoPapel = tpA4;
    QString Protocolo;
    bool Cancelada = false;
    bool Encerrado = false;

    // A null manifest prints every loaded one.
    void ImprimirDAMDFE(const mdfe::TMDFe* mdfe = nullptr) override;
    void ImprimirDAMDFEPDF(const mdfe::TMDFe* mdfe = nullptr) override;
    virtual void ImprimirEVENTO(const mdfe::TMDFe* mdfe = nullptr);
    virtual void ImprimirEVENTOPDF(const mdfe::TMDFe* mdfe = nullptr);

    // Under UsaSeparadorPathPDF: the MDF-e file folder rules, by the first loaded manifest.
    QString ObtemSubPastaPDF(const QString& pasta) const override;

protected:
    [[noreturn]] void ErroAbstrato(const char* operacao) const;
};

// The DAMDFE drawn by the report engine (A4 portrait) and the MDF-e event printout.
class TZxMDFeDAMDFeRL : public TZxMDFeDAMDFeClass {
public:
    bool PrintDialog = true;

    void ImprimirDAMDFE(const mdfe::TMDFe* mdfe = nullptr) override;
    void ImprimirDAMDFEPDF(const mdfe::TMDFe* mdfe = nullptr) override;
    void ImprimirEVENTO(const mdfe::TMDFe* mdfe = nullptr) override;
    void ImprimirEVENTOPDF(const mdfe::TMDFe* mdfe = nullptr) override;

private:
    const mdfe::TMDFe* MDFeDoEvento(const mdfe::TEventoMDFeItem& evento,
                                    const mdfe::TMDFe* dado) const;
};

// The DAMDFE form: one manifest, its component and the report.
class TfrlDAMDFeRL {
public:
    TfrlDAMDFeRL() = default;
    virtual ~TfrlDAMDFeRL() = default;
    TfrlDAMDFeRL(const TfrlDAMDFeRL&) = delete;
    TfrlDAMDFeRL& operator=(const TfrlDAMDFeRL&) = delete;

    using Fabrica = std::unique_ptr<TfrlDAMDFeRL> (*)();

    const mdfe::TMDFe* MDFe = nullptr;
    const TZxMDFeDAMDFeClass* Componente = nullptr;

    virtual void Prepara() = 0;
    report::Report& Relatorio() { return relatorio_; }

    static void ImprimeLote(Fabrica fabrica, TZxMDFeDAMDFeClass& componente,
                            const std::vector<const mdfe::TMDFe*>& lista);
    static void GravaPDF(Fabrica fabrica, TZxMDFeDAMDFeClass& componente, const mdfe::TMDFe& mdfe,
                         const QString& arquivo);

protected:
    report::Report relatorio_;
};

std::unique_ptr<TfrlDAMDFeRL> CriaDAMDFeRetrato();

// The MDF-e event printout: printed, or written to `arquivo` when given.
void ImprimeEventoMDFe(TZxMDFeDAMDFeClass& componente, const mdfe::TEventoMDFeItem& evento,
                       const mdfe::TMDFe* mdfe, const QString& arquivo);

}  // namespace zx::fiscal
