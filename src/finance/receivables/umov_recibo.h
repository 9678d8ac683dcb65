#pragma once
// "Emissão de Recibo": receipts the company gives a customer ("Receita") or a supplier gives the
// company ("Despesa"), numbered from the company's generator inside the save (a typed free
// number below it is kept), printed right after the save by the number stored, alone or with
// the person's payments of the receipt's date.

#include "common/uglobal.h"
#include "forms/janela_movimento.h"

#include <QDate>
#include <QString>

#include <memory>
#include <vector>

namespace zx {

namespace report {
class Report;
class MemoryRowSource;
}  // namespace report
namespace db {
class Value;
}

namespace receber {

class Tfrmmov_recibo : public forms::JanelaMovimento {
public:
    explicit Tfrmmov_recibo(QWidget* pai = nullptr);
    ~Tfrmmov_recibo() override;

    void btnimprimirClick();
    void btnexcluirClick();
    void sbconsultaClick();
    // The lookup of a code box ("edtpessoa", "edtinstrucao_cobranca").
    void consultaCodigo(const QString& controle);

protected:
    void novoRegistro() override;
    void valida() override;
    void aposGravar() override;
    void showEvent(QShowEvent* e) override;

private:
    static forms::DeclaracaoJanelaMovimento declara();
    void montaTela();
    void ligaCampos();
    void trocaPara(int numero);
    void pessoaDigitada(const QString& texto);
    void instrucaoDigitada(const QString& texto);

    QPushButton* btnimprimir_ = nullptr;
    QPushButton* btnexcluir_ = nullptr;
    bool mostrada_ = false;
    // The document of the window that opened this one, given back on closing.
    int numeroChamador_ = 0;
};

// What a printed receipt shows, read from the stored row, its person and the company.
struct DadosRecibo {
    int numero = 0;
    int pessoa = 0;
    QDate emissao;
    QString opcao_impressao;  // the company's copies: "01 Via" or two
    double valor = 0;
    QString referencia, observacao, tipo, instrucao;
    QString pessoa_nome, pessoa_endereco, pessoa_cidade, pessoa_cnpj;
    QString empresa_nome, empresa_endereco, empresa_numero, empresa_bairro, empresa_cidade, empresa_cnpj;
    bool fornecedor() const { return tipo.trimmed() == QLatin1String("Despesa"); }
};

// The receipt `numero` of the company in use; false when there is none.
bool le_recibo(int numero, DadosRecibo& r);
// The person's payments on the receipt's date (customer or supplier by the receipt's kind),
// one row each with the columns the printed list shows.
std::unique_ptr<report::MemoryRowSource> pagamentos_do_dia(const DadosRecibo& r);
// The banded receipt: `vias` blocks stacked on one page; with `titulos` the payments listed
// under it. `papel` is the paper chosen in the destination dialog.
std::unique_ptr<report::Report> monta_relatorio_recibo(const DadosRecibo& r, int vias, report::MemoryRowSource* titulos,
                                                       int papel);

// Prints the stored receipt `numero` as the option and destination dialogs say.
void imprime_recibo(QWidget* pai, int numero);

// What `pessoa` was paid (supplier, `fornecedor`) or paid the company (customer) on `data`: the
// payment rows of that day, whatever window or title wrote them, to 2 decimals.
double soma_pagamentos_do_dia(bool fornecedor, int pessoa, const QDate& data);

// Stores the receipt "PAGTO DOS TITULOS" of a day's payments to or from `pessoa`, numbered from
// the company's generator inside the save and audited under the receipt window's screen. Its
// number, or 0 when the save was refused (the reason told and logged, nothing stored).
int grava_recibo_pagamentos(int pessoa, const QDate& emissao, double valor, const QString& tipo,
                            const db::Value& instrucao_cobranca);

// The entry window, its lookup and its print option, under their screen names.
void registra_telas_recibo();

}  // namespace receber
}  // namespace zx
