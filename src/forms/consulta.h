#pragma once
// The lookup window family: a catalogue's rows in a grid, searched by code or description,
// read in packets of 30 from the search value in the direction of travel (or, for small
// catalogues with long texts, read whole into memory), handing the chosen code back.

#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/ui/janela.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace zx::ui {
class ModeloGrade;
}

namespace zx::forms {

// A further column a member's lookup shows after the description.
struct ColunaConsulta {
    const char* campo = "";
    QString titulo;
    QString formato{};  // number mask (",0.00")
    int largura = 90;
};

struct DeclaracaoConsulta {
    QString tela;
    QString titulo;
    const char* tabela = "";
    bool por_empresa = false;
    bool chave_texto = false;           // the code is text: compared and handed back as text
    const char* campo_descricao = "DESCRICAO";
    int tamanho_descricao = 50;
    QString titulo_codigo = QStringLiteral("Cadastro");
    QString titulo_descricao;
    QString rotulo_pesquisa = QStringLiteral("Pesquisar pela Descrição ( F2 )");
    const char* colunas_extras = "";    // read and not shown (", COMPRA_PARA_COMERCIALIZACAO")
    bool tem_inativo = true;            // the table has INATIVO
    bool tecla_f12 = true;              // F12 toggles the inactive filter
    int nada_escolhido = 0;
    bool digito_troca_campo = true;     // a typed digit or letter switches the search field
    bool frente_caixa = false;          // reads the till's database when origem_dados says so
    bool em_memoria = false;            // whole list in memory, long texts cut, detail memo
    std::vector<ColunaConsulta> colunas;  // further columns shown
    int minimo_registros = 10;          // fewer rows from the seed list from the top
    // A further condition of the member's own (a constant fragment, never outside text).
    std::function<std::string()> condicao;
};

class JanelaConsulta : public ui::Janela {
    Q_OBJECT

public:
    explicit JanelaConsulta(DeclaracaoConsulta declaracao, QWidget* parent = nullptr);
    ~JanelaConsulta() override;

    db::ClientDataSet& dataSet() { return cds_; }
    void executa_consulta();
    void btnselecionarClick();
    void btnnovoClick();
    void btnSairClick();
    // The current row's value of the search field, as text.
    QString valor_pesquisa_atual();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void FormShow();
    void pesquisaDigitada(QChar c);
    void cdsAfterScroll();
    void cbinativoClick();
    void constroiLista();
    bool porDescricao() const;
    db::Connection& banco() const;

    DeclaracaoConsulta d_;
    std::unique_ptr<db::Provider> provider_;
    db::ClientDataSet cds_;
    ui::ModeloGrade* modelo_ = nullptr;
    QTableView* dbconsulta_ = nullptr;
    QCheckBox* cbdescricao_ = nullptr;
    QCheckBox* cbinativo_ = nullptr;
    QPushButton* btnnovo_ = nullptr;
    QPushButton* btnselecionar_ = nullptr;
    QPushButton* btnSair_ = nullptr;
    QPlainTextEdit* medetalhamento_ = nullptr;
    bool mostrada_ = false;
};

}  // namespace zx::forms
