#pragma once
// A customer's open titles gathered into one debt and replaced by new instalments: the
// renegotiation ("RE") and the closing of receivables ("FE") are one window over their own
// tables and texts. The picked titles keep their balance and interest of that day; the debt,
// the consumed titles and the new instalments written by the payment condition are committed
// together, and a title paid or changed elsewhere since "Filtrar" stops the save.

#include "forms/janela_movimento.h"

#include <QString>

#include <memory>

namespace zx::forms {
class CodigosCabecalho;
}

namespace zx::receber {

struct TextosRenegociacao {
    QString tela, titulo, tabela, documento;
    QString sufixo;             // of the title's link and frozen amounts
    QString referencia;         // of the new titles, followed by the number
    QString pergunta_gravar;    // followed by the customer's name and " ?"
    QString alterar_antes, alterar_depois;
    QString item_exclusao, aviso_exclusao, fim_aviso_exclusao, pergunta_exclusao;
    QString impressao_inexistente;
    QString nao_salvo, alterado;
    bool consome_situacao = true;  // consumed titles take the company's renegotiated situation
    bool emissao_hoje = false;     // new titles issued on the day of saving
    bool termo = true;             // "Imprimir" offers the debt-renegotiation term
    // The title list's order after the company, till, document and customer.
    QString ordem_titulos = QStringLiteral("R.NUMERO, R.SERIE, R.PARCELA, R.NUMERO_DOCUMENTO");
};

class JanelaRenegociacao : public forms::JanelaMovimento {
public:
    JanelaRenegociacao(TextosRenegociacao textos, QWidget* pai = nullptr);
    ~JanelaRenegociacao() override;

    void btnfiltrarClick();
    void btnimprimirClick();
    void btnexcluirClick();

protected:
    void valida() override;
    void podeAlterar() override;
    void antesGravar() override;
    void aposGravar() override;
    void showEvent(QShowEvent* e) override;

private:
    class Registro;
    Registro& reg();
    void montaTela();
    void carrega_titulos_vinculados(int numero);
    void calculaTitulo(db::ClientDataSet& ds);
    void verificaCampos();

    TextosRenegociacao t_;
    Registro* registro_ = nullptr;
    std::unique_ptr<db::Provider> dsptitulos_;
    std::unique_ptr<db::ClientDataSet> cdstitulos_;
    ui::ModeloGrade* modelo_ = nullptr;
    forms::CodigosCabecalho* codigos_ = nullptr;
    bool mostrada_ = false;
};

class Tfrmmov_renegociacao_titulo_cliente : public JanelaRenegociacao {
public:
    explicit Tfrmmov_renegociacao_titulo_cliente(QWidget* pai = nullptr);
};

class Tfrmmov_fechamento_contas_receber : public JanelaRenegociacao {
public:
    explicit Tfrmmov_fechamento_contas_receber(QWidget* pai = nullptr);
};

void registra_telas_renegociacao();

}  // namespace zx::receber
