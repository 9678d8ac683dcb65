#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

#include "fiscal/cte/cte_componente.h"
#include "fiscal/layouts/dfe_report.h"
#include "platform/report/report.h"
#include "platform/report/row_source.h"

namespace zx::fiscal {

namespace cte {
class TCTe;
struct TEventoCTeItem;
class TinutCTe;
}  // namespace cte

// The DACTE component without a layout: its link to the CT-e component (both ways, through the
// component's own DACTE link), the switches the forms read and six print operations.
class TZxCTeDACTEClass : public TZxDFeReport, public cte::TZxCTeDACTEClass {
public:
    bool ImprimirHoraSaida = false;
    QString ImprimirHoraSaida_Hora;
    TdfeTamanhoPapel TamanhoPapel = tpA4;
    QString Protocolo;
    bool Cancelada = false;
    bool ExibeResumoCanhoto = false;
    bool EPECEnviado = false;
    TPosRecibo PosCanhoto = prCabecalho;
    bool ImprimeDescPorc = false;

    void ImprimirDACTE(const cte::TCTe* cte = nullptr) override;
    void ImprimirDACTEPDF(const cte::TCTe* cte = nullptr) override;
    virtual void ImprimirEVENTO(const cte::TCTe* cte = nullptr);
    virtual void ImprimirEVENTOPDF(const cte::TCTe* cte = nullptr);
    virtual void ImprimirINUTILIZACAO(const cte::TCTe* cte = nullptr);
    virtual void ImprimirINUTILIZACAOPDF(const cte::TCTe* cte = nullptr);

    // Under UsaSeparadorPathPDF: the CT-e file folder rules, by the first loaded CT-e.
    QString ObtemSubPastaPDF(const QString& pasta) const override;

protected:
    [[noreturn]] void ErroAbstrato(const char* operacao) const;
};

// The DACTE drawn by the report engine: portrait (A4) or A5, events and voidings.
class TZxCTeDACTeRL : public TZxCTeDACTEClass {
public:
    bool PrintDialog = true;

    void ImprimirDACTE(const cte::TCTe* cte = nullptr) override;
    void ImprimirDACTEPDF(const cte::TCTe* cte = nullptr) override;
    void ImprimirEVENTO(const cte::TCTe* cte = nullptr) override;
    void ImprimirEVENTOPDF(const cte::TCTe* cte = nullptr) override;
    void ImprimirINUTILIZACAO(const cte::TCTe* cte = nullptr) override;
    void ImprimirINUTILIZACAOPDF(const cte::TCTe* cte = nullptr) override;

private:
    const cte::TCTe* CTeDoEvento(const cte::TEventoCTeItem& evento, const cte::TCTe* dado) const;
};

// The base of both DACTE forms: one CT-e, its component, the documents list and the report.
class TfrmDACTeRL {
public:
    TfrmDACTeRL();
    virtual ~TfrmDACTeRL();
    TfrmDACTeRL(const TfrmDACTeRL&) = delete;
    TfrmDACTeRL& operator=(const TfrmDACTeRL&) = delete;

    using Fabrica = std::unique_ptr<TfrmDACTeRL> (*)();

    const cte::TCTe* CTe = nullptr;
    TZxCTeDACTeRL* Componente = nullptr;

    // Builds the report for the CT-e and component set above.
    virtual void Prepara() = 0;
    report::Report& Relatorio() { return relatorio_; }
    report::MemoryRowSource& cdsDocumentos() { return *documentos_; }

    static void ImprimeLote(Fabrica fabrica, TZxCTeDACTeRL& componente,
                            const std::vector<const cte::TCTe*>& lista);
    static void GravaPDF(Fabrica fabrica, TZxCTeDACTeRL& componente, const cte::TCTe& cte,
                         const QString& arquivo);

    QString ResumoCanhoto() const;
    // The documents two per row (TIPO_1, CNPJCPF_1, DOCUMENTO_1, TIPO_2 ...). The A5 leaves
    // the halves of CF-e SAT and NFC-e documents empty.
    void CarregaDocumentos(bool a5);

protected:
    report::Report relatorio_;
    std::unique_ptr<report::MemoryRowSource> documentos_;
};

std::unique_ptr<TfrmDACTeRL> CriaDACTeRetrato();
std::unique_ptr<TfrmDACTeRL> CriaDACTeRetratoA5();

// "DACTE - Conhecimento nº 000.000.123" and its keywords, for the PDF of any CT-e printout.
void InfoPDFDoCTe(const cte::TCTe& cte, const QString& prefixo, QString& titulo,
                  QString& palavras);

}  // namespace zx::fiscal
