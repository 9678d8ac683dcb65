/*
 * Shows the instalments of one payable document in a grid, found by the document key that the
 * caller left in global variables. The same load runs at construction and after each visit to the
 * alteration screen, so the grid follows what was changed there. When the company buys with the
 * BNDES card, a blinking notice names the supplier that holds the titles, and alteration from here
 * is refused. The record history opens with a filter built from the current row.
 */
#include "finance/payables/umov_contas_pagar_vencimentos.h"

#include "finance/receivables/umov_contas_receber_vencimentos.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/historico.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/db/statement.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "sales/botao_janela.h"

#include <QColor>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace zx::pagar {
// Named, so that the library's unity batches keep these local names apart.
namespace vencimentos {

const QString kTela = QStringLiteral("frmmov_contas_pagar_vencimentos");
const QString kTelaPagar = QStringLiteral("frmmov_contas_pagar");

// The parameter names must match those filled in carrega_vencimentos. DIAS is the term in whole
// days: issued on 1 March and due on 31 March gives 30.
const char* const kSqlVencimentos = R"sql(SELECT P.EMPRESA, P.DOCUMENTO, P.FORNECEDOR, P.NUMERO, P.SERIE, P.PARCELA,
       P.EMISSAO, P.VENCIMENTO, P.VALOR, P.REFERENCIA, P.OBSERVACAO, P.SALDO, P.VALOR_PAGO, P.JUROS_PAGO,
       P.DESCONTO_CONCEDIDO, CAST(P.VENCIMENTO - P.EMISSAO AS INTEGER) AS DIAS
  FROM PRO_MOV_CONTAS_PAGAR('Vencimentos', :EMPRESA, :DOCUMENTO, :FORNECEDOR, :NUMERO, :SERIE, NULL) P
 ORDER BY P.PARCELA)sql";

class TemporizadorQt : public TemporizadorAviso {
public:
    void inicia(int intervalo_ms, std::function<void()> tique) override {
        // Drops the callback of an earlier start. The notice is set up again at each reload, and
        // two callbacks on one timer would switch the label twice per tick, leaving it as it was.
        timer_.disconnect();
        QObject::connect(&timer_, &QTimer::timeout, std::move(tique));
        timer_.start(intervalo_ms);
    }
    void para() override { timer_.stop(); }

private:
    QTimer timer_;
};

// True only when the company field exists, isn't null and holds '2', and a card supplier is set.
// The notice and the refusal in btnalterarClick share this test.
bool usa_cartao_bndes() {
    db::Field* f = dm->qryempresa.findField("UTILIZA_COMPRA_CARTAO_BNDES");
    return f && !f->isNull() && f->asString() == QLatin1String("2") && fornecedor_cartao_bndes > 0;
}

class Tfrmmov_contas_pagar_vencimentos : public ui::Janela {
public:
    explicit Tfrmmov_contas_pagar_vencimentos(QWidget* pai)
        : ui::Janela(pai), dspcontas_pagar_(dm->Firebird, "MOV_CONTAS_PAGAR") {
        setObjectName(kTela);
        setWindowTitle(QStringLiteral("Consulta dos Vencimentos"));
        titulo_tela_atual = windowTitle();
        dspcontas_pagar_.setSql(kSqlVencimentos);
        cdscontas_pagar_.setProvider(&dspcontas_pagar_);
        // The hook, when filled, supplies the timer; otherwise the window makes a Qt one.
        timer_ = cria_temporizador_aviso ? cria_temporizador_aviso() : std::make_unique<TemporizadorQt>();

        auto* layout = new QVBoxLayout(this);
        auto* aviso = new QHBoxLayout;
        lblatencao_ = new QLabel(QStringLiteral("ATENÇÃO"), this);
        lblatencao_->setObjectName(QStringLiteral("lblatencao"));
        lblatencao_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        lblaviso_ = new QLabel(this);
        lblaviso_->setObjectName(QStringLiteral("lblaviso_bndes"));
        aviso->addWidget(lblatencao_);
        aviso->addWidget(lblaviso_, 1);
        layout->addLayout(aviso);

        grade_ = new QTableView(this);
        grade_->setObjectName(QStringLiteral("dbcontas_pagar"));
        modelo_ = new ui::ModeloGrade(cdscontas_pagar_, grade_);
        define_colunas_vencimentos(*modelo_);
        liga_grade_titulos(grade_, modelo_, this);
        layout->addWidget(grade_);

        auto* botoes = new QHBoxLayout;
        btnalterar_ = botao_janela(this, "btnalterar", QStringLiteral("Alterar"), [this] { btnalterarClick(); });
        botoes->addWidget(btnalterar_);
        botoes->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);

        defineTecla(Qt::Key_F2, [this] {
            abre_tela_ou_avisa(QStringLiteral("frmcons_produto_individual"), QStringLiteral("Consulta de Produtos"),
                               this);
            titulo_tela_atual = windowTitle();
            // Privileges are loaded under the main payables screen and not under this window's
            // name, because alteration here follows the rights of that screen.
            tela_sistema_atual = carrega_privilegio_tela(dm->Firebird, kTelaPagar);
        });
        defineTecla(
            Qt::Key_H, [this] { historico(); }, Qt::ControlModifier);
        // Has to come after the widgets, the timer and the model are built, since the load uses
        // them all.
        carrega_vencimentos();
        // The button follows the save privilege as it stands when the window is shown, not when it
        // was built.
        verificaAoMostrar({}, [this] {
            btnalterar_->setEnabled(permite_gravar_tela);
            grade_->setFocus();
        });
    }

    ~Tfrmmov_contas_pagar_vencimentos() override {
        // The tick callback uses this window and its label, so it is stopped before the members
        // are destroyed.
        timer_->para();
        cdscontas_pagar_.close();
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        // A true answer from exclusao_ignorada swallows the event, and the base class doesn't see
        // it.
        return exclusao_ignorada(grade_, alvo, evento) || ui::Janela::eventFilter(alvo, evento);
    }

private:
    void carrega_vencimentos() {
        inicia_barra_progresso(0, QStringLiteral("Comunicando com o Servidor. Aguarde..."));
        carrega_aviso();
        // Closed first because this also runs as a reload: the new key values take effect when the
        // query is opened again.
        cdscontas_pagar_.close();
        dspcontas_pagar_.param("EMPRESA") = empresa_atual;
        dspcontas_pagar_.param("DOCUMENTO") = tipo_documento;
        dspcontas_pagar_.param("FORNECEDOR") = fornecedor_selecionado;
        dspcontas_pagar_.param("NUMERO") = numero_documento;
        dspcontas_pagar_.param("SERIE") = serie_documento.trimmed();
        cdscontas_pagar_.open();
        // The audit filter of a title goes by its key.
        for (int i = 0; i < cdscontas_pagar_.fieldCount(); ++i) {
            cdscontas_pagar_.field(i).setProviderFlags(db::pfInUpdate | db::pfInWhere);
        }
        // setProviderFlags replaces the flags, so the first two are repeated along with the key
        // one. Both loops come after open, when the data set has its fields, and must run at each
        // reload.
        for (const char* chave : {"EMPRESA", "DOCUMENTO", "FORNECEDOR", "NUMERO", "SERIE", "PARCELA"}) {
            cdscontas_pagar_.fieldByName(chave).setProviderFlags(db::pfInUpdate | db::pfInWhere | db::pfInKey);
        }
        // The grid model is refreshed once the new rows are in place.
        modelo_->recarrega();
        finaliza_barra_progresso();
    }

    void carrega_aviso() {
        QString nome;
        if (usa_cartao_bndes()) {
            db::Statement st(dm->Firebird, "SELECT NOME FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO",
                             dm->Firebird.openTransaction());
            st.param("CADASTRO") = fornecedor_cartao_bndes;
            st.execute();
            if (st.next() && !st.field(0).isNull()) {
                nome = st.field(0).asString();
            }
        }
        // One way out for several cases: no card in use, supplier not found, or a null or empty
        // name. The timer is stopped too, since an earlier load may have left the notice blinking.
        if (nome.isEmpty()) {
            lblaviso_->hide();
            lblatencao_->hide();
            timer_->para();
            return;
        }
        lblaviso_->setText(QStringLiteral("Compra efetuado com cartão BNDES. Os títulos estão lançados no fornecedor ") +
                           QString::number(fornecedor_cartao_bndes) + QStringLiteral("-") + nome);
        lblaviso_->show();
        lblatencao_->show();
        // The label changes every 700 ms, so a full blink takes 1.4 seconds. isHidden looks at the
        // label's own state; isVisible would also be false while the window itself isn't shown,
        // and the switching would stall.
        timer_->inicia(700, [this] { lblatencao_->setVisible(lblatencao_->isHidden()); });
    }

    void btnalterarClick() {
        // Depends on the card test alone, so alteration is refused even when the supplier's name
        // wasn't found and no notice is on screen.
        if (usa_cartao_bndes()) {
            mostra_mensagem(QStringLiteral("Não é possível alterar os Títulos, pois existem títulos do cartão BNDES "
                                           "lançado.\rPara alterá-los vá no Menu Financeiro na tela 5.3.1.1 (Baixa dos "
                                           "títulos (Fornecedor))"));
            return;
        }
        if (!cdscontas_pagar_.active() || cdscontas_pagar_.isEmpty()) {
            mostra_mensagem(QStringLiteral("Não Existem Títulos a serem Alterados. Verifique..."));
            return;
        }
        // The instalment completes the key: the company, document, supplier, number and series are
        // already in the globals that the load used.
        parcela_titulo = cdscontas_pagar_.fieldByName("PARCELA").asInteger();
        abre_tela_ou_avisa(QStringLiteral("frmmov_contas_pagar_alteracao"),
                           QStringLiteral("Alteração do Título do Fornecedor"), this);
        titulo_tela_atual = windowTitle();
        // Reloads without asking whether anything was saved, so a cancelled alteration costs one
        // query.
        carrega_vencimentos();
    }

    void historico() {
        // With no row there is no key to filter by, and the shortcut does nothing, without a
        // message.
        if (!cdscontas_pagar_.active() || cdscontas_pagar_.isEmpty()) {
            return;
        }
        // The filter travels in the shared `filtro_relatorio`, so whatever it held before is
        // replaced.
        filtro_relatorio = monta_filtro_historico_registro(cdscontas_pagar_);
        abreTela(QStringLiteral("frmcons_historico_sistema"), this);
        titulo_tela_atual = windowTitle();
    }

    // Declared before the data set that points to it: members are destroyed in reverse order, so
    // the provider outlives its user.
    db::Provider dspcontas_pagar_;
    db::ClientDataSet cdscontas_pagar_;
    std::unique_ptr<TemporizadorAviso> timer_;
    QLabel* lblatencao_ = nullptr;
    QLabel* lblaviso_ = nullptr;
    QTableView* grade_ = nullptr;
    ui::ModeloGrade* modelo_ = nullptr;
    QPushButton* btnalterar_ = nullptr;
};

}  // namespace vencimentos

// Must run before the window is requested by name. Each opening builds a new window, which reads
// the document key from the globals at that moment, so the caller sets them first.
void registra_vencimentos_contas_pagar() {
    registerScreen(vencimentos::kTela, QStringLiteral("Consulta dos Vencimentos"),
                   [](QWidget* pai) { return std::make_unique<vencimentos::Tfrmmov_contas_pagar_vencimentos>(pai); });
}

}  // namespace zx::pagar
