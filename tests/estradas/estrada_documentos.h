#pragma once
// The documents roads stand on the authority simulator of tools/ on this machine: its services
// files beside the program and the authority it is trusted as in the security settings, as a
// user points an installation at it; the company's certificate installed in the program's store.

#include "estradas/estrada.h"

#include "fiscal/config/ambiente_fiscal_teste.h"
#include "platform/net/simulador_teste.h"

#include <memory>
#include <utility>
#include <vector>

class QTabWidget;

namespace zx::test::estradas {

class EstradaDocumentosTest : public EstradaTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The serial number the program's store gave the certificate of CNPJ 11.222.333/0001-81, as
    // the installation of the certificate prints it.
    QString certificado() const;
    // The program's folder, where its services files are.
    QString programa() const { return ambiente_->programa; }
    // What the program asked the desktop to open (the DANFE, the DACTE, ...).
    QStringList abertos_;
    QString erros() { return sim_ ? QString::fromStdString(sim_->Erros()) : QString(); }

    // The company's CNPJ and state registration, typed in its registration window from the menu.
    void documentosDaEmpresa(const QString& cnpj, const QString& ie);
    // The sale nature 5.102.00 (ICMS 041, PIS and COFINS 07); with `duplicata`, a sale that gives
    // its customer titles to pay ("Gera Duplicata").
    void cadastraNaturezaVenda(bool duplicata = false);
    // The NCM `ncm`, then the product sold by the unit at `preco` under it (ICMS 041); its code.
    QString cadastraProduto(const QString& descricao, const QString& preco, const QString& ncm, const QString& nomeNcm);
    // On the settings window: the NF-e turned on with the certificate, portrait, homologation,
    // the normal tax regime.
    void ajustaNfe(Driver& c);

private:
    std::unique_ptr<net::teste::Simulador> sim_;
    std::unique_ptr<fiscal::teste_config::AmbienteFiscal> ambiente_;
};

// Keys typed where the focus is, each followed by Enter.
void teclasComEnter(const QStringList& textos);
// Code fields typed over from their start and left with Tab, each on its page (field, text).
void digitaCampos(Driver& d, const std::vector<std::pair<const char*, QString>>& campos);
// The sales invoice window's sale paid at once: the customer, who also sells, nature 5.102.00,
// the grid's lines (product, quantity, ...: each typed and ended by Enter), freight mode 9, payment
// 0, instruction 1, cost centre 1 and account 01.01.01.00.001, the last field left.
void digitaVendaAVista(Driver& n, const QString& cliente, const QStringList& linhas);
// The text pdftotext reads from `pdf`.
QString textoPdf(const QString& pdf);
// What zbarimg reads on the first page of `pdf` ("QR-Code:...", "CODE-128:...").
QStringList codigosPdf(const QString& pdf);

}  // namespace zx::test::estradas
