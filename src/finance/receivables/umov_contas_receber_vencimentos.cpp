/*
 * Lists the instalments of one receivable document in a read-only grid and opens the alteration of
 * the current one. The document's key comes from the shared globals (empresa_atual,
 * documento_referencia, tipo_documento and the rest), so these must be set before the window is
 * built: the constructor already runs the query. After an alteration the rows are read again, so
 * balances and row colours follow what was stored. Columns, grid set-up and the key filter are
 * free functions, which other title windows can call too.
 */
#include "finance/receivables/umov_contas_receber_vencimentos.h"

#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "app/udm.h"
#include "common/historico.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/relogio.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/provider.h"
#include "platform/ui/janela.h"
#include "platform/ui/modelo_grade.h"
#include "sales/botao_janela.h"

#include <QColor>
#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QKeyEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace zx {
namespace {

// DIAS is worked out here as due date minus issue date: issued on 1 March and due on 31 March
// gives 30. The grid columns and btnalterarClick read fields by these names.
const char* const kSqlVencimentos = R"sql(SELECT R.EMPRESA, R.CAIXA, R.DOCUMENTO, R.CLIENTE, R.NUMERO, R.SERIE, R.PARCELA,
       R.EMISSAO, R.VENCIMENTO, R.VALOR, R.REFERENCIA, R.OBSERVACAO, R.SALDO, R.VALOR_PAGO, R.JUROS_PAGO,
       R.DESCONTO_CONCEDIDO, CAST(R.VENCIMENTO - R.EMISSAO AS INTEGER) AS DIAS
  FROM PRO_MOV_CONTAS_RECEBER('Vencimentos', :EMPRESA, :CAIXA, :DOCUMENTO, :CLIENTE, :NUMERO, :SERIE, NULL) R
 ORDER BY R.PARCELA)sql";

class Tfrmmov_contas_receber_vencimentos : public ui::Janela {
public:
    explicit Tfrmmov_contas_receber_vencimentos(QWidget* pai)
        : ui::Janela(pai), dspcontas_receber_(dm->Firebird, "MOV_CONTAS_RECEBER") {
        setObjectName(QStringLiteral("frmmov_contas_receber_vencimentos"));
        setWindowTitle(QStringLiteral("Consulta dos Vencimentos"));
        titulo_tela_atual = windowTitle();
        dspcontas_receber_.setSql(kSqlVencimentos);
        cdscontas_receber_.setProvider(&dspcontas_receber_);

        auto* layout = new QVBoxLayout(this);
        grade_ = new QTableView(this);
        grade_->setObjectName(QStringLiteral("dbgcontas_receber"));
        modelo_ = new ui::ModeloGrade(cdscontas_receber_, grade_);
        define_colunas_vencimentos(*modelo_);
        liga_grade_titulos(grade_, modelo_, this);
        layout->addWidget(grade_);

        auto* botoes = new QHBoxLayout;
        btnalterar_ = botao_janela(this, "btnalterar", QStringLiteral("Alterar"), [this] { btnalterarClick(); });
        botoes->addWidget(btnalterar_);
        botoes->addWidget(botao_janela(this, "btnsair", QStringLiteral("Sair"), [this] { reject(); }));
        layout->addLayout(botoes);

        // After the product lookup the privileges are loaded again under frmmov_contas_receber,
        // not this window's own name, so the list follows the rights of that screen.
        defineTecla(Qt::Key_F2, [this] {
            abreTela(QStringLiteral("frmcons_produto_individual"), this);
            carrega_privilegio_tela(dm->Firebird, QStringLiteral("frmmov_contas_receber"));
        });
        defineTecla(
            Qt::Key_H, [this] { historico(); }, Qt::ControlModifier);
        carrega_vencimentos();
        // The button is set when the window is shown and not at construction, so it follows
        // permite_gravar_tela as it stands at that moment.
        verificaAoMostrar({}, [this] {
            btnalterar_->setEnabled(permite_gravar_tela);
            grade_->setFocus();
        });
    }

    ~Tfrmmov_contas_receber_vencimentos() override { cdscontas_receber_.close(); }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        return exclusao_ignorada(grade_, alvo, evento) || ui::Janela::eventFilter(alvo, evento);
    }

private:
    // Closes, sets the parameters and reopens, so the same method serves the first load and each
    // refresh.
    void carrega_vencimentos() {
        inicia_barra_progresso(0, QStringLiteral("Comunicando com o Servidor. Aguarde..."));
        cdscontas_receber_.close();
        dspcontas_receber_.param("EMPRESA") = empresa_atual;
        // The names differ but the pairing holds: documento_referencia carries the CAIXA key and
        // tipo_documento the DOCUMENTO key.
        dspcontas_receber_.param("CAIXA") = documento_referencia;
        dspcontas_receber_.param("DOCUMENTO") = tipo_documento;
        dspcontas_receber_.param("CLIENTE") = cliente_selecionado;
        dspcontas_receber_.param("NUMERO") = numero_documento;
        // The series is text in the shared state and a number here: " 1 " gives 1, while a text
        // that isn't a number gives 0.
        dspcontas_receber_.param("SERIE") = serie_documento.trimmed().toInt();
        cdscontas_receber_.open();
        // The audit filter of a title goes by these keys.
        for (int i = 0; i < cdscontas_receber_.fieldCount(); ++i) {
            cdscontas_receber_.field(i).setProviderFlags(db::pfInUpdate | db::pfInWhere);
        }
        for (const char* chave : {"EMPRESA", "CAIXA", "DOCUMENTO", "CLIENTE", "NUMERO", "PARCELA"}) {
            cdscontas_receber_.fieldByName(chave).setProviderFlags(db::pfInUpdate | db::pfInWhere | db::pfInKey);
        }
        // The model must reload after the flags and rows are in place, or the grid would go on
        // showing the former rows.
        modelo_->recarrega();
        finaliza_barra_progresso();
    }

    void btnalterarClick() {
        if (!cdscontas_receber_.active() || cdscontas_receber_.isEmpty() ||
            cdscontas_receber_.fieldByName("NUMERO").asInteger() < 1) {
            mostra_mensagem(QStringLiteral("Não Existem Títulos a serem Alterados. Verifique..."));
            return;
        }
        // Only the instalment has to be handed over; the rest of the title's key is still in the
        // globals this window was opened with.
        parcela_titulo = cdscontas_receber_.fieldByName("PARCELA").asInteger();
        abre_tela_ou_avisa(QStringLiteral("frmmov_contas_receber_alteracao"),
                           QStringLiteral("Alteração do Título do Contas a Receber"), this);
        // The alteration screen may have put its own title in this global, so this window's title
        // goes back before the refresh.
        titulo_tela_atual = windowTitle();
        carrega_vencimentos();
    }

    void historico() {
        if (!cdscontas_receber_.active() || cdscontas_receber_.isEmpty()) {
            return;
        }
        filtro_relatorio = monta_filtro_historico_registro(cdscontas_receber_);
        abreTela(QStringLiteral("frmcons_historico_sistema"), this);
    }

    // Declared before the dataset that reads through it, so it is destroyed after that dataset.
    db::Provider dspcontas_receber_;
    db::ClientDataSet cdscontas_receber_;
    QTableView* grade_ = nullptr;
    ui::ModeloGrade* modelo_;
    QPushButton* btnalterar_;
};

}  // namespace

// The colour rule is stored in the model and points back to that same model, so it needs no other
// object to stay alive.
void define_colunas_vencimentos(ui::ModeloGrade& modelo) {
    const QString valor = QStringLiteral(",0.00");
    modelo.defineColunas({{"PARCELA", QStringLiteral("Parc."), {}, true},
                          {"EMISSAO", QStringLiteral("Emissão"), {}, true},
                          {"VENCIMENTO", QStringLiteral("Vencto"), {}, true},
                          {"DIAS", QStringLiteral("Dias"), {}, true},
                          {"VALOR", QStringLiteral("Valor"), valor, true},
                          {"OBSERVACAO", QStringLiteral("Observação"), {}, true},
                          {"VALOR_PAGO", QStringLiteral("Valor Pago"), valor, true},
                          {"JUROS_PAGO", QStringLiteral("Juros Pago"), valor, true},
                          {"DESCONTO_CONCEDIDO", QStringLiteral("Desconto"), valor, true},
                          {"SALDO", QStringLiteral("Saldo"), valor, true}});
    // Paid instalments purple, late ones red.
    modelo.corLinha = [m = &modelo](int linha) -> QColor {
        // Tested before the date, so a paid instalment that is past due stays purple. With a
        // balance of 50.00, one due yesterday is red and one due today keeps the default colour.
        if (m->valor(linha, "SALDO").asDouble() <= 0) {
            return QColor(Qt::darkMagenta);
        }
        const QDate venc = m->valor(linha, "VENCIMENTO").asDate();
        if (venc.isValid() && venc < relogio().date()) {
            return QColor(Qt::red);
        }
        return {};
    };
}

void liga_grade_titulos(QTableView* grade, ui::ModeloGrade* modelo, QObject* janela) {
    ui::ligaGrade(grade, modelo);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Key presses reach the grid and mouse events its viewport, so the window has to filter both.
    grade->installEventFilter(janela);
    grade->viewport()->installEventFilter(janela);
}

// Returning true from the caller's eventFilter ends the event there. A null grid gives false, so a
// window may call this before its grid exists.
bool exclusao_ignorada(const QTableView* grade, const QObject* alvo, const QEvent* evento) {
    if (!grade || alvo != grade || evento->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* k = static_cast<const QKeyEvent*>(evento);
    // Ctrl is tested as a bit, so Ctrl+Shift+Del is swallowed too, while Del alone passes on.
    return k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier);
}

void registra_vencimentos_contas_receber() {
    registerScreen(QStringLiteral("frmmov_contas_receber_vencimentos"), QStringLiteral("Consulta dos Vencimentos"),
                   [](QWidget* pai) { return std::make_unique<Tfrmmov_contas_receber_vencimentos>(pai); });
}

}  // namespace zx
