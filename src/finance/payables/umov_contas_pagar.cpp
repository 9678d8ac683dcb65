/*
 * Builds the payables window: a grid of titles with three views, marking keys, a supplier panel
 * and a menu of bulk payments. FormShow sets the starting state and calls filtra, which turns the
 * chosen view into SQL through sqlVista, reloads the rows and decides whether the cheque payments
 * are available. Moving in the grid leads to linhaMudou, which refreshes the panel when the
 * supplier changes. The global consulta_em_andamento is raised during a reload and must come down
 * again on each way out.
 */
#include "finance/payables/umov_contas_pagar.h"

#include "finance/payables/grade_contas_pagar.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/ui/fonte_dados.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTableView>
#include <QVBoxLayout>

#include <string>

namespace zx::pagar {
namespace {

// Serves as both the window's caption and the title under which the screen is registered.
const QString kTituloPagar = QStringLiteral("Contas a Pagar");

// The grid's rows, DIAS_ATRAZO left for the window to work out against today. Only the columns
// the grid, the panel and the bulk settlements use: every other column of the listing is empty
// in these events, and reading them costs the reload a third of its time.
constexpr const char* kColunasTitulosPagar =
    "SELECT P.EMPRESA, P.DOCUMENTO, P.FORNECEDOR, P.NOME_FORNECEDOR, P.NUMERO, P.SERIE, P.PARCELA, P.EMISSAO, "
    "P.VENCIMENTO, P.VALOR, P.REFERENCIA, P.OBSERVACAO, P.VALOR_PAGO, P.JUROS_PAGO, P.DESCONTO_CONCEDIDO, P.SALDO, "
    "P.SALDO_LIQUIDO, P.SELECIONA_REGISTRO, P.ULTIMA_DATA_PAGAMENTO, P.DATA_ALTERACAO, P.PROVISAO, "
    "P.PROVISAO_DESCRICAO, CAST(NULL AS INTEGER) DIAS_ATRAZO FROM PRO_MOV_CONTAS_PAGAR";

// The listing's own "Pago" gives its cleared cheques a balance and "Todos" lists only settled
// titles; the views take the titles and cheques each needs from the events that hold them:
// active titles only, pending cheques with their value, cleared ones with none and their date.
std::string sqlVista(int vista) {
    const std::string colunas = kColunasTitulosPagar;
    // The procedure is called with the company alone; the five NULLs leave its other arguments
    // open.
    const std::string pendentes = colunas + "('Pendente', :EMPRESA, NULL, NULL, NULL, NULL, NULL) P";
    const std::string pagos =
        colunas + "('Pago', :EMPRESA, NULL, NULL, NULL, NULL, NULL) P WHERE P.DOCUMENTO <> 'CH'";
    const std::string baixados =
        colunas + "('Todos', :EMPRESA, NULL, NULL, NULL, NULL, NULL) P WHERE P.DOCUMENTO = 'CH' AND P.SALDO = 0";
    // View 0 is pending, 1 is paid, and any other value gives the three parts together. UNION ALL
    // needs the same columns in each part, which holds because all of them start from
    // kColunasTitulosPagar. :EMPRESA recurs under one name, and filtra assigns it once.
    switch (vista) {
    case 0:
        return pendentes;
    case 1:
        return pagos + " UNION ALL " + baixados;
    default:
        return pendentes + " UNION ALL " + pagos + " UNION ALL " + baixados;
    }
}

class Tfrmmov_contas_pagar : public JanelaContasPagar {
public:
    explicit Tfrmmov_contas_pagar(QWidget* pai)
        : JanelaContasPagar(pai, QStringLiteral("frmmov_contas_pagar"), kTituloPagar,
                            JanelaPagar::Empresa) {
        montaTela();
        defineTeclasComuns();
        defineTecla(Qt::Key_F10, [this] { marcaTodos(true); });
        defineTecla(Qt::Key_F11, [this] { marcaTodos(false); });
        defineTecla(Qt::Key_F12, [this] { btnfiltroClick(); });
        // The privilege check is the first function and FormShow the second, so the titles are
        // loaded when the window is shown and not while it is being constructed.
        verificaAoMostrar([this] { return verifica_privilegio_tela(dm->Firebird, objectName(), windowTitle()); },
                          [this] { FormShow(); });
    }

private:
    // montaGrade must run first, since grade_ is added to the layout right after it.
    // montaReferencias fills the lower grid and its result tells the supplier panel where to go
    // on.
    void montaTela() {
        auto* layout = new QVBoxLayout(this);
        montaGrade();
        layout->addWidget(grade_);
        layout->addLayout(montaVistas({"( F10 ) - Selecionar Todos os Títulos",
                                       "( F11 ) - Desmarcar Todos os Títulos Selecionados",
                                       "( F6 ) Outras Funções"}));
        auto* dados = new QGridLayout;
        painel_ = monta_painel_fornecedor_pagar(this, dados, montaReferencias(dados, 0, 5));
        layout->addLayout(dados);
        layout->addLayout(montaBotoes(QStringLiteral("Filtro (F12)")));
        montaPopup({"&2 - Selecionar o Título", "&3 - Pagamento dos Títulos com Dinheiro",
                    "&4 - Pagamento dos Titulos com Cheques da Empresa",
                    "&5 - Pagamento dos Titulos com Cheques de Clientes",
                    "&6 - Visualizar Produtos / Despesas do Título"},
                   "pm_visualizar_documento");
        defineColunas({{"DOCUMENTO", QStringLiteral("Doc.")},
                       {"NUMERO", QStringLiteral("Número")},
                       {"SERIE", QStringLiteral("Série")},
                       {"PARCELA", QStringLiteral("Parc.")},
                       {"NOME_FORNECEDOR", QStringLiteral("Razão Social / Nome do Fornecedor")},
                       {"EMISSAO", QStringLiteral("Emissão")},
                       {"VENCIMENTO", QStringLiteral("Vencto")},
                       {"VALOR", QStringLiteral("Valor"), QStringLiteral(",0.00")},
                       {"ULTIMA_DATA_PAGAMENTO", QStringLiteral("Data Pagto")},
                       {"DIAS_ATRAZO", QStringLiteral("Atraso")},
                       {"SALDO", QStringLiteral("Saldo"), QStringLiteral(",0.00")},
                       {"PROVISAO_DESCRICAO", QStringLiteral("Provisão")},
                       {"SELECIONA_REGISTRO", QString(QLatin1Char(' '))}});
    }

    void FormShow() {
        // The filter of an earlier showing is switched off and emptied before the load, so the
        // window starts with the whole pending list in order of due date.
        titulos_.setFiltered(false);
        filtro_.clear();
        habilitaPorDireitos();
        // permite_gravar_tela is a global shared with other screens. The copy keeps this window's
        // own right for the reloads that follow.
        podeGravar_ = permite_gravar_tela;
        indice_ = "IDXVENCIMENTO";
        // Must precede filtra, which reads the checked button through vista().
        grupo_->button(kVistaPendentes)->setChecked(true);
        filtra();
    }

    void filtra() override {
        consulta_em_andamento = true;
        inicia_barra_progresso(0, QStringLiteral("Filtrando os Títulos. Aguarde..."));
        // The destructor closes the progress bar and lowers the flag even when the query throws.
        struct Fim {
            ~Fim() {
                finaliza_barra_progresso();
                consulta_em_andamento = false;
            }
        } fim;
        descartaPendentes();
        abreTitulos([this](db::Provider& p) {
            p.setSql(sqlVista(vista()));
            p.param("EMPRESA") = empresa_atual;
        });
        // The cheque runs pay one supplier at a time.
        const bool unico = verifica_fornecedor_unico();
        // Both conditions are required: one supplier in the rows examined and the right to save.
        // They are worked out again at each reload because the set of rows has changed.
        mnicheque_empresa_->setEnabled(unico && podeGravar_);
        mnicheque_cliente_->setEnabled(unico && podeGravar_);
        titulos_.first();
        // Lowered here, ahead of Fim, so that linhaMudou runs with the query marked as finished.
        // Fim sets the same value again on return.
        consulta_em_andamento = false;
        linhaMudou();
        grade_->setFocus();
    }

    // True when every row from the cursor to the end has one supplier (an empty grid too).
    bool verifica_fornecedor_unico() {
        if (vazio()) {
            return true;
        }
        // The walk uses a cloned cursor, so the grid's current row does not move. The filter is
        // set on the clone explicitly, so that it counts the same rows as the grid.
        db::ClientDataSet cursor;
        cursor.cloneCursor(titulos_);
        cursor.setFilter(filtro_);
        cursor.setFiltered(!filtro_.empty());
        // From the first row the order does not matter: every row counts.
        if (titulos_.recNo() > 1) {
            // A record number is a position within an order. The clone must have the grid's order
            // before recNo is applied, or row 5 here could be a different title from row 5 on the
            // screen.
            define_ordens_titulos_pagar(cursor, indice_);
            cursor.setRecNo(titulos_.recNo());
        }
        const int fornecedor = cursor.fieldByName("FORNECEDOR").asInteger();
        // Stops at the first difference: suppliers 7, 7, 9 give false at the third row, and 7, 7,
        // 7 run to the end and give true.
        for (; !cursor.eof(); cursor.next()) {
            if (cursor.fieldByName("FORNECEDOR").asInteger() != fornecedor) {
                return false;
            }
        }
        return true;
    }

    // The references and the supplier of the row at the cursor.
    void linhaMudou() override {
        JanelaContasPagar::linhaMudou();
        const int fornecedor = vazio() ? 0 : titulos_.fieldByName("FORNECEDOR").asInteger();
        // painelLido_ is needed because fornecedorPainel_ starts at 0, which is also the number
        // used for an empty grid. Without it, a first call on an empty grid would look already
        // shown and the panel would never be drawn. Afterwards, moving between titles of one
        // supplier skips the reading.
        if (fornecedor == fornecedorPainel_ && painelLido_) {
            return;
        }
        fornecedorPainel_ = fornecedor;
        painelLido_ = true;
        mostra_fornecedor_pagar(painel_, fornecedor);
    }

    void marcaTodos(bool marca) {
        if (!mostra_confirmacao(marca ? QStringLiteral("Deseja selecionar todos os títulos?")
                                      : QStringLiteral("Deseja desmarcar todos os títulos selecionados?"))) {
            return;
        }
        if (vazio()) {
            return;
        }
        // The loop moves the dataset's own cursor, so the user's row is noted first and restored
        // at the end.
        const int onde = titulos_.recNo();
        {
            // The pause covers this block alone. It ends before setRecNo, so the bound views are
            // active again when the cursor returns to the user's row.
            ui::FonteDados::Pausa pausa(titulos_);
            for (titulos_.first(); !titulos_.eof(); titulos_.next()) {
                titulos_.edit();
                // "2" marks a title and null removes the mark. Each row is edited and posted
                // separately in the local dataset.
                titulos_.fieldByName("SELECIONA_REGISTRO").setValue(marca ? db::Value(QStringLiteral("2")) : db::Value());
                titulos_.post();
            }
        }
        titulos_.setRecNo(onde);
    }

    bool podeGravar_ = false;
    int fornecedorPainel_ = 0;
    // Tells "supplier 0 already shown" from "nothing shown yet".
    bool painelLido_ = false;
    PainelFornecedorPagar painel_;
};

}  // namespace

void registra_tela_contas_pagar() {
    registerScreen(QStringLiteral("frmmov_contas_pagar"), kTituloPagar,
                   [](QWidget* pai) -> std::unique_ptr<QDialog> { return std::make_unique<Tfrmmov_contas_pagar>(pai); });
}

}  // namespace zx::pagar
