/*
 * Offers the current company's open receivables that are in no borderô yet and hands the one
 * chosen to the caller. filtra_titulos_bordero() loads the list when the window is shown, and
 * btnselecionarClick() copies the current row's key into globals such as numero_documento and
 * parcela_titulo before it accepts. done() empties those globals whenever the window closes
 * without a choice, so the caller can read them after either ending.
 */
#include "finance/banking/umov_contas_receber_lista_titulos.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/udm.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "finance/receivables/rotinas_receber.h"
#include "finance/receivables/umov_contas_receber_vencimentos.h"
#include "forms/estado_consulta.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/ui/janela.h"
#include "sales/botao_janela.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace zx::bancario {
namespace lista_titulos_bordero {

const QString kTelaListaTitulos = QStringLiteral("frmmov_contas_receber_lista_titulos");
const QString kTituloListaTitulos = QStringLiteral("Contas a Receber");

// A title without a collection instruction is not offered: the inner join leaves it out.
const char* const kSqlTitulosBordero =
    R"sql(SELECT R.EMPRESA, R.CAIXA, R.DOCUMENTO, R.NUMERO, R.SERIE, R.PARCELA, R.EMISSAO, R.VENCIMENTO,
       R.SALDO, R.CLIENTE, CAST(P.NOME AS VARCHAR(80)) AS NOME_CLIENTE
  FROM MOV_CONTAS_RECEBER R
  JOIN CAD_INSTRUCAO_COBRANCA I ON I.EMPRESA = R.EMPRESA AND I.CADASTRO = R.INSTRUCAO_COBRANCA
  LEFT JOIN CAD_PESSOA P ON P.CADASTRO = R.CLIENTE
 WHERE R.EMPRESA = :EMPRESA
   AND R.SALDO > 0
   AND I.DESCONTAR_TITULO_BANCO <> '1'
   AND COALESCE(R.BORDERO_NUMERO, 0) = 0
 ORDER BY R.CAIXA, R.DOCUMENTO, R.NUMERO, R.PARCELA, R.EMISSAO, R.VENCIMENTO)sql";

// Enter, a double click and "Selecionar" all end in btnselecionarClick(), so the handover is
// written in one place.
class Tfrmmov_contas_receber_lista_titulos : public ui::Janela {
public:
    explicit Tfrmmov_contas_receber_lista_titulos(QWidget* pai)
        : ui::Janela(pai), dspcontas_receber_(dm->Firebird, "MOV_CONTAS_RECEBER") {
        setObjectName(kTelaListaTitulos);
        setWindowTitle(kTituloListaTitulos);
        titulo_tela_atual = windowTitle();
        // NULL and 0 in BORDERO_NUMERO both count as being in no borderô. The client is a left
        // join, so a title whose person record is missing is still listed, with an empty name.
        // SERIE has no column in the grid but is fetched for the handover.
        dspcontas_receber_.setSql(kSqlTitulosBordero);
        cdscontas_receber_.setProvider(&dspcontas_receber_);

        auto* layout = new QVBoxLayout(this);
        dbcontas_receber_ = new QTableView(this);
        dbcontas_receber_->setObjectName(QStringLiteral("dbcontas_receber"));
        modelo_ = new ModeloOrdemAzul(cdscontas_receber_, dbcontas_receber_);
        modelo_->defineColunas(
            {{"CAIXA", QStringLiteral("Caixa"), {}, true},
             {"DOCUMENTO", QStringLiteral("Doc."), {}, true},
             {"NUMERO", QStringLiteral("Número"), {}, true},
             {"PARCELA", QStringLiteral("Parc."), {}, true},
             {"EMISSAO", QStringLiteral("Emissão"), {}, true},
             {"VENCIMENTO", QStringLiteral("Vencto"), {}, true},
             {"SALDO", QStringLiteral("Saldo"), QStringLiteral(",0.00"), true},
             {"CLIENTE", QStringLiteral("Cliente"), {}, true},
             {"NOME_CLIENTE", QStringLiteral("Razão Social / Nome do Cliente"), {}, true}});
        liga_grade_titulos(dbcontas_receber_, modelo_, this);
        // Only the due-date order exists; a clicked title turns blue all the same.
        connect(dbcontas_receber_->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int coluna) { modelo_->pintaOrdem(coluna); });
        layout->addWidget(dbcontas_receber_);

        auto* botoes = new QHBoxLayout;
        botoes->addWidget(botao_janela(this, "btnselecionar", QStringLiteral("Selecionar"),
                                       [this] { btnselecionarClick(); }));
        botoes->addWidget(botao_janela(this, "btnlimpar", QStringLiteral("Limpar"),
                                       [this] { btnlimparClick(); }));
        botoes->addWidget(
            botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);

        // Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter, so both are
        // bound.
        defineTecla(Qt::Key_Return, [this] { btnselecionarClick(); });
        defineTecla(Qt::Key_Enter, [this] { btnselecionarClick(); });
        // The product lookup is a screen of its own, so this window's state is set again once it
        // closes.
        defineTecla(Qt::Key_F2, [this] {
            abreTela(QStringLiteral("frmcons_produto_individual"), this);
            restaura_tela(dm->Firebird, *this);
        });
        // A part of the borderô: the borderô's rights hold for it.
        verificaAoMostrar({}, [this] {
            modelo_->pintaOrdem(modelo_->colunaDoCampo("VENCIMENTO"));
            filtra_titulos_bordero();
        });
    }

    // A window that was refused on showing has not opened the dataset, hence the test.
    ~Tfrmmov_contas_receber_lista_titulos() override {
        if (cdscontas_receber_.active()) {
            cdscontas_receber_.close();
        }
    }

    // Esc and "Sair" alike hand nothing over: a title picked before must not come back.
    void done(int resultado) override {
        // QDialog sends accept() and reject() through done(), which makes this the one place that
        // covers every ending. It relies on selecionado_ being set before accept() is called.
        if (!selecionado_) {
            esvaziaEntrega();
        }
        ui::Janela::done(resultado);
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        // A table view receives its mouse events on the viewport, so that is the object to compare
        // with. The null test covers events that arrive before the grid exists.
        if (dbcontas_receber_ && alvo == dbcontas_receber_->viewport() &&
            evento->type() == QEvent::MouseButtonDblClick) {
            executa([this] { btnselecionarClick(); });
            // The event counts as handled, so the view does not act on the double click as well.
            return true;
        }
        return exclusao_ignorada(dbcontas_receber_, alvo, evento) ||
               ui::Janela::eventFilter(alvo, evento);
    }

private:
    // Empties the same six globals that btnselecionarClick() fills; one added there has to be
    // added here too, or its old value survives a cancelled window.
    static void esvaziaEntrega() {
        documento_referencia.clear();
        tipo_documento.clear();
        cliente_selecionado = 0;
        numero_documento = 0;
        serie_documento.clear();
        parcela_titulo = 0;
    }

    void filtra_titulos_bordero() {
        inicia_barra_progresso(0, QStringLiteral("Filtrando os Títulos do Cliente. Aguarde..."),
                               true);
        try {
            // Closed before the parameter changes, so that open() runs the query again with the
            // present company instead of keeping the rows already loaded.
            cdscontas_receber_.close();
            dspcontas_receber_.param("EMPRESA") = empresa_atual;
            cdscontas_receber_.open();
        } catch (...) {
            // The bar is ended before the error goes on to the caller; otherwise it would stay on
            // screen after a failed query.
            finaliza_barra_progresso();
            throw;
        }
        finaliza_barra_progresso();
        cdscontas_receber_.first();
        // The first row is made current so that Enter works at once. An empty list leaves nothing
        // current.
        if (modelo_->rowCount() > 0) {
            dbcontas_receber_->setCurrentIndex(modelo_->index(0, 0));
        }
        dbcontas_receber_->setFocus();
    }

    void btnselecionarClick() {
        // With no rows there is nothing to hand over: the key or button has no effect and the
        // window stays open.
        if (!cdscontas_receber_.active() || cdscontas_receber_.isEmpty()) {
            return;
        }
        // Without a current cell the first row is taken; the test above guarantees that there is
        // one.
        const int linha = dbcontas_receber_->currentIndex().isValid()
                              ? dbcontas_receber_->currentIndex().row()
                              : 0;
        // The fields below are read from the dataset's current record, so it is first moved to the
        // row marked in the grid.
        modelo_->vaiPara(linha);
        filtro_relatorio.clear();
        valor_saldo = 0;
        const auto texto = [this](const char* c) {
            return cdscontas_receber_.fieldByName(c).asString().trimmed();
        };
        // The names do not match the columns: documento_referencia receives CAIXA, while DOCUMENTO
        // goes into tipo_documento. Texts are trimmed, so "DP " is handed over as "DP".
        documento_referencia = texto("CAIXA");
        tipo_documento = texto("DOCUMENTO");
        cliente_selecionado = cdscontas_receber_.fieldByName("CLIENTE").asInteger();
        numero_documento = cdscontas_receber_.fieldByName("NUMERO").asInteger();
        serie_documento = texto("SERIE");
        parcela_titulo = cdscontas_receber_.fieldByName("PARCELA").asInteger();
        // Must come before accept(), since done() would otherwise empty the values just filled in.
        selecionado_ = true;
        accept();
    }

    void btnlimparClick() {
        // Sets the shared payment date back to the current day, then reads the list again, which
        // moves the selection to the first row.
        data_pagamento = relogio().date();
        filtra_titulos_bordero();
    }

    // Declared before the dataset that keeps its address: members are destroyed in reverse order,
    // so the provider outlives its user.
    db::Provider dspcontas_receber_;
    db::ClientDataSet cdscontas_receber_;
    QTableView* dbcontas_receber_ = nullptr;
    ModeloOrdemAzul* modelo_ = nullptr;
    // Turns true once a title has been handed over and is not reset; each opening builds a new
    // window that starts at false.
    bool selecionado_ = false;
};

}  // namespace lista_titulos_bordero

void registra_tela_contas_receber_lista_titulos() {
    registerScreen(
        lista_titulos_bordero::kTelaListaTitulos, lista_titulos_bordero::kTituloListaTitulos,
        [](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<lista_titulos_bordero::Tfrmmov_contas_receber_lista_titulos>(
                pai);
        });
}

}  // namespace zx::bancario
