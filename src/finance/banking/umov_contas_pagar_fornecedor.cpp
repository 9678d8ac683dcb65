/*
 * Lets the user pick one supplier, lists that supplier's payables by view and works on them.
 * Showing the window goes through permiteMostrar() (rights, then the person picker) and
 * preparaFornecedor(), which ends in filtra(): the list is read through PRO_MOV_CONTAS_PAGAR, then
 * the totals. The supplier is kept twice, in fornecedor_ and in the global fornecedor_selecionado,
 * and the global is set again from the field after child windows and on each reload. Due dates are
 * not written through the list: altera_vencimentos() opens MOV_CONTAS_PAGAR itself, and the list
 * is read again afterwards.
 */
#include "finance/banking/umov_contas_pagar_fornecedor.h"

#include "finance/payables/grade_contas_pagar.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/erros_banco.h"
#include "common/historico.h"
#include "common/mensagens.h"
#include "common/privilegios.h"
#include "common/salvamento.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "forms/uconsulta.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/ui/formato.h"
#include "sales/botao_janela.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>

namespace zx::bancario {
namespace contas_pagar_fornecedor {
namespace {

using namespace pagar;

const QString kTituloContasPagarFornecedor = QStringLiteral("Contas a Pagar");

// One person's rows of an event, DIAS_ATRAZO left for the window to work out against today.
constexpr const char* kSqlTitulos =
    R"sql(SELECT P.EMPRESA, P.DOCUMENTO, P.FORNECEDOR, P.NUMERO, P.SERIE, P.PARCELA, P.EMISSAO, P.VENCIMENTO,
 P.VALOR, P.REFERENCIA, P.OBSERVACAO, P.VALOR_PAGO, P.JUROS_PAGO, P.DESCONTO_CONCEDIDO, P.SALDO, P.SALDO_LIQUIDO,
 P.SELECIONA_REGISTRO, P.ULTIMA_DATA_PAGAMENTO, P.PROVISAO, P.PROVISAO_DESCRICAO, CAST(NULL AS INTEGER) DIAS_ATRAZO
 FROM PRO_MOV_CONTAS_PAGAR(:EVENTO, :EMPRESA, NULL, :FORNECEDOR, NULL, NULL, NULL) P)sql";

// Run with the "Total ..." events of kTotais instead of the view events. The columns are looked up
// by the names held in kTotais, so each name there has to exist in the procedure's output.
constexpr const char* kSqlTotal =
    R"sql(SELECT * FROM PRO_MOV_CONTAS_PAGAR(:EVENTO, :EMPRESA, NULL, :FORNECEDOR, NULL, NULL, NULL))sql";

// The supplier's titles the due-date change may touch, with the column it writes.
constexpr const char* kSqlVencimentos =
    R"sql(SELECT EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, VENCIMENTO FROM MOV_CONTAS_PAGAR
 WHERE EMPRESA = :EMPRESA AND FORNECEDOR = :FORNECEDOR)sql";

// Indexed by vista(), so the order has to follow the view numbers: 0 pending, 1 paid, 2 all. The
// texts go to the procedure as EVENTO and must match what it expects.
constexpr std::array<const char*, 3> kEventos{"Pendente Fornecedor", "Pago Fornecedor",
                                              "Todos Fornecedor"};

// The totals under the grid: caption, box, event and column.
struct Total {
    const char* legenda;
    const char* nome;
    const char* evento;
    const char* coluna;
};
// The position sets the place on screen (three to a row) and kSaldo points into it, so the order
// is not free. Entries with the same evento share one reading: these six boxes need four
// executions.
constexpr std::array<Total, 6> kTotais{{
    {"Juros ==>", "edtjuros_pago", "Total Pago", "JUROS_PAGO"},
    {"Descontos ==>", "edtdesconto_concedido", "Total Pago", "DESCONTO_CONCEDIDO"},
    {"Valor Pago ==>", "edtvalor_pago", "Total Pago", "VALOR_PAGO"},
    {"Total Títulos ==>", "edttotal_titulos", "Total Titulo", "VALOR"},
    {"Atraso ==>", "edttotal_atrazo", "Total Atraso", "SALDO"},
    {"Saldo ==>", "edtsaldo", "Total Saldo", "SALDO"},
}};
// Position of the "Saldo ==>" entry in kTotais. opcoesBaixa() reads that box, so this number has
// to move with the entry.
constexpr std::size_t kSaldo = 5;

// DOCUMENTO, NUMERO, SERIE, PARCELA of one of the supplier's titles.
using ChaveTitulo = std::tuple<QString, int, QString, int>;
// Company and supplier are left out of the key because both datasets compared through it are
// already loaded for one EMPRESA and one FORNECEDOR.
ChaveTitulo chave_titulo(db::ClientDataSet& t) {
    return {t.fieldByName("DOCUMENTO").asString(), t.fieldByName("NUMERO").asInteger(),
            t.fieldByName("SERIE").asString(), t.fieldByName("PARCELA").asInteger()};
}

class Tfrmmov_contas_pagar_fornecedor : public JanelaContasPagar {
public:
    // Nothing is read from the database for the list here: fornecedor_ is still 0 until the check
    // on showing has run the picker. montaTela() comes before the keys and the showing callbacks,
    // which use the widgets it creates.
    explicit Tfrmmov_contas_pagar_fornecedor(QWidget* pai)
        : JanelaContasPagar(pai, QStringLiteral("frmmov_contas_pagar_fornecedor"),
                            kTituloContasPagarFornecedor, JanelaPagar::Fornecedor) {
        provTitulos_.setSql(kSqlTitulos);
        montaTela();
        defineTeclasComuns();
        // The key calls the handler directly, so it has to test the button's state itself;
        // otherwise F10 would settle titles for a user whose button is disabled.
        defineTecla(Qt::Key_F10, [this] {
            if (btnbaixar_->isEnabled()) {
                btnbaixar_->setFocus();
                btnbaixarClick();
            }
        });
        defineTecla(Qt::Key_F11, [this] { outroFornecedor(); });
        verificaAoMostrar([this] { return permiteMostrar(); }, [this] { preparaFornecedor(); });
    }

    // Empties the global so that a window opened later does not start with this supplier.
    ~Tfrmmov_contas_pagar_fornecedor() override { fornecedor_selecionado = 0; }

private:
    // Fills painel_, totais_ and mnivencimento_, which the other methods use without a null test.
    void montaTela() {
        auto* layout = new QVBoxLayout(this);
        auto* cabecalho = new QGridLayout;
        painel_ = monta_painel_fornecedor_pagar(this, cabecalho, 0);
        layout->addLayout(cabecalho);
        montaGrade();
        layout->addWidget(grade_);
        auto* referencias = new QGridLayout;
        montaReferencias(referencias, 0, 1);
        layout->addLayout(referencias);

        auto* totais = new QGridLayout;
        for (std::size_t i = 0; i < kTotais.size(); ++i) {
            auto* legenda = new QLabel(QString::fromUtf8(kTotais[i].legenda), this);
            // Compared as string_view so that the text counts; == on two const char* would compare
            // addresses.
            if (std::string_view(kTotais[i].evento) == "Total Atraso") {
                legenda->setStyleSheet(QStringLiteral("color: red"));
            }
            // Each total takes two grid columns, caption then box. For i = 4 ("Atraso ==>") that
            // is row 4 / 3 = 1 and column (4 % 3) * 2 = 2, with the box in column 3.
            const int coluna = static_cast<int>(i % 3) * 2;
            const int linha = static_cast<int>(i / 3);
            totais->addWidget(legenda, linha, coluna);
            totais_[i] = campo_janela(this, kTotais[i].nome, true);
            totais_[i]->setAlignment(Qt::AlignRight);
            totais_[i]->setText(QStringLiteral("0,00"));
            totais->addWidget(totais_[i], linha, coluna + 1);
        }
        layout->addLayout(totais);
        layout->addLayout(
            montaVistas({"( F6 ) Outras Funções", "( F11 ) Selecionar outro Fornecedor"}));
        layout->addLayout(montaBotoes(QStringLiteral("Filtro")));

        montaPopup({"&2 - Selecionar o título", "&3 - Pagamento dos títulos com dinheiro",
                    "&4 - Pagamento dos títulos com cheques da empresa",
                    "&5 - Pagamento dos títulos com cheques de clientes",
                    "&6 - Visualizar produtos/despesas do título"},
                   "N6Consultar1");
        // Kept in a field because its state depends on the write right, which preparaFornecedor()
        // applies for each supplier chosen.
        mnivencimento_ =
            itemPopup("N71", QStringLiteral("&7 - Alterar o vencimento dos titulos filtrados"),
                      [this] { N71Click(); });
        const QString dinheiro = QStringLiteral(",0.00");
        defineColunas({{"DOCUMENTO", QStringLiteral("Doc.")},
                       {"NUMERO", QStringLiteral("Número")},
                       {"SERIE", QStringLiteral("Série")},
                       {"PARCELA", QStringLiteral("Parc.")},
                       {"EMISSAO", QStringLiteral("Emissão")},
                       {"VENCIMENTO", QStringLiteral("Vencto")},
                       {"VALOR", QStringLiteral("Valor"), dinheiro},
                       {"ULTIMA_DATA_PAGAMENTO", QStringLiteral("Data Pagto")},
                       {"VALOR_PAGO", QStringLiteral("Valor Pago"), dinheiro},
                       {"JUROS_PAGO", QStringLiteral("Juros Pago"), dinheiro},
                       {"DESCONTO_CONCEDIDO", QStringLiteral("Desconto"), dinheiro},
                       {"DIAS_ATRAZO", QStringLiteral("Dias Atraso")},
                       {"SALDO", QStringLiteral("Saldo"), dinheiro},
                       {"PROVISAO_DESCRICAO", QStringLiteral("Provisão")},
                       {"SELECIONA_REGISTRO", QString(QLatin1Char(' '))}});
    }

    // ---- the person worked with

    bool permiteMostrar() {
        // The order matters: the picker opens only when the right to the screen was granted. A
        // refusal and a picker left without a choice both come back as false.
        return verifica_privilegio_tela(dm->Firebird, objectName(), windowTitle()) &&
               seleciona_fornecedor_contas_pagar();
    }

    // Suppliers, sellers, employees and carriers are offered; customers and agreements are not.
    bool seleciona_fornecedor_contas_pagar() {
        // These globals carry the request to the picker and its answer back. The code is zeroed
        // first so that one left by an earlier lookup cannot pass for a choice made here.
        texto_retorno.clear();
        codigo_retorno = 0;
        origem_dados = QStringLiteral("Servidor");
        consulta_fornecedores = consulta_vendedores = consulta_funcionarios =
            consulta_transportadoras = true;
        consulta_clientes = consulta_convenios = false;
        abre(QStringLiteral("frmcons_pessoa"));
        // No person chosen: fornecedor_ and the panel are left as they were, and the caller
        // decides what happens to the window.
        if (codigo_retorno <= 0) {
            return false;
        }
        fornecedor_ = codigo_retorno;
        fornecedor_selecionado = fornecedor_;
        mostra_fornecedor_pagar(painel_, fornecedor_);
        return true;
    }

    // F11: the whole showing again; no right or no person closes the window.
    void outroFornecedor() {
        if (!permiteMostrar()) {
            reject();
            return;
        }
        preparaFornecedor();
    }

    // The view stays as it was; the filter goes and the due date orders the rows.
    void preparaFornecedor() {
        filtro_.clear();
        titulos_.setFiltered(false);
        habilitaPorDireitos();
        // Moving due dates writes the titles as a settlement does.
        mnivencimento_->setEnabled(permite_gravar_tela);
        indice_ = "IDXVENCIMENTO";
        filtra();
    }

    // The child windows read the title's key; the supplier worked with is this one again.
    void restaura() override {
        // The base goes first, so that the supplier set below is the value that remains.
        JanelaContasPagar::restaura();
        fornecedor_selecionado = fornecedor_;
    }

    OpcoesBaixaPagar opcoesBaixa() const override {
        OpcoesBaixaPagar o;
        // The balance is read back from the text of the "Saldo ==>" box, so mostraTotais() must
        // have run for this supplier. It is the whole supplier's balance, not the sum of the rows
        // in view; text that is no number counts as 0.
        o.saldo_sem_marcados = ui::leNumero(totais_[kSaldo]->text()).value_or(0.0);
        o.fornecedor = fornecedor_;
        o.emissao_da_lista = true;
        o.aviso_dinheiro = QStringLiteral("Baixando os Títulos do Fornecedor. Aguarde...");
        return o;
    }

    // ---- list

    void filtra() override {
        inicia_barra_progresso(0, QStringLiteral("Filtrando os Títulos do Fornecedor. Aguarde..."));
        // Lives until the method returns, so the progress bar is ended on every way out, an
        // exception from the queries included.
        const FimBarraProgresso fim;
        descartaPendentes();
        fornecedor_selecionado = fornecedor_;
        abreTitulos([this](db::Provider& p) {
            // The view number picks the event: vista() = 1 sends "Pago Fornecedor".
            p.param("EVENTO") = kEventos[static_cast<std::size_t>(vista())];
            p.param("EMPRESA") = empresa_atual;
            p.param("FORNECEDOR") = fornecedor_;
        });
        mostraTotais();
        linhaMudou();
        grade_->setFocus();
    }

    // The whole supplier's sums, whatever the grid shows; each event read once.
    void mostraTotais() {
        // One statement is executed again for each new event and the results are kept in lidos,
        // event by event. Box 0 reads "Total Pago" and stores its three columns; boxes 1 and 2
        // then find the event there and run nothing.
        db::Statement s(dm->Firebird, kSqlTotal);
        std::map<std::string_view, std::map<std::string_view, double>> lidos;
        for (std::size_t i = 0; i < kTotais.size(); ++i) {
            const std::string_view evento = kTotais[i].evento;
            if (!lidos.count(evento)) {
                // The entry is created before the query runs, so an event that returns no row
                // still counts as read and is not asked again.
                auto& colunas = lidos[evento];
                s.param("EVENTO") = kTotais[i].evento;
                s.param("EMPRESA") = empresa_atual;
                s.param("FORNECEDOR") = fornecedor_;
                s.execute();
                // The first row holds the figures used; of its columns, those that kTotais names
                // for this event are taken.
                if (s.next()) {
                    for (const Total& t : kTotais) {
                        if (evento == t.evento) {
                            colunas[t.coluna] = s.fieldByName(t.coluna).asDouble();
                        }
                    }
                }
                // Reads off any rows left, so the statement is at its end before the next event
                // executes it.
                while (s.next()) {
                }
            }
            // A column that was not stored comes out of the map as 0.0, so an event without rows
            // shows as zero.
            totais_[i]->setText(
                ui::formataNumero(lidos[evento][kTotais[i].coluna], QStringLiteral(",0.00")));
        }
    }

    // ---- due dates of the listed titles

    void N71Click() {
        // Tested here as well, so the write right holds however this handler is reached.
        if (!mnivencimento_->isEnabled()) {
            return;
        }
        if (!mostra_confirmacao(
                QStringLiteral("Esta operação não poderá ser desfeita. Tem certeza que deseja "
                               "alterar o vencimento dos títulos filtrados?"))) {
            return;
        }
        // The prompt is set up through globals and answers in texto_retorno. That text is emptied
        // first, so a prompt closed without an answer reads as empty and changes nothing.
        titulo_campo_consulta = QStringLiteral("Informe o novo vencimento");
        texto_retorno.clear();
        tipo_campo_consulta = QStringLiteral("ftDate");
        tamanho_campo_consulta = 0;
        mostra_consulta(this);
        restaura();
        const QString texto = texto_retorno.trimmed();
        if (texto.isEmpty()) {
            return;
        }
        const std::optional<QDate> vencimento = ui::leData(texto);
        if (!vencimento) {
            mostra_mensagem(QStringLiteral("Data Inválida. Verifique..."));
            return;
        }
        // The list is read again whether or not the change went through, so the grid shows what is
        // stored.
        altera_vencimentos(*vencimento);
        filtra();
    }

    // Every title the grid lists with a balance (view and filter as shown, marks ignored) takes
    // the new due date in one transaction, each with its audit row: a refusal changes none.
    bool altera_vencimentos(const QDate& vencimento) {
        // Works in two passes. The first gathers the keys of the rows in view; the second walks
        // the supplier's rows in MOV_CONTAS_PAGAR and edits those whose key was gathered. Returns
        // true when the changes were saved.
        std::set<ChaveTitulo> listados;
        {
            db::ClientDataSet cursor;
            // The clone has a position of its own, so walking it leaves the grid's current row
            // alone. It is given the list's filter, which keeps titles hidden from the user out of
            // the change.
            cursor.cloneCursor(titulos_);
            cursor.setFilter(filtro_);
            cursor.setFiltered(!filtro_.empty());
            for (cursor.first(); !cursor.eof(); cursor.next()) {
                // Rows whose DOCUMENTO is "CH" are left out, and so are those without a balance: a
                // title with SALDO 0 keeps its date, one with 0.01 still open is moved.
                if (cursor.fieldByName("DOCUMENTO").asString() != QLatin1String("CH") &&
                    cursor.fieldByName("SALDO").asFloat() > 0) {
                    listados.insert(chave_titulo(cursor));
                }
            }
        }
        if (listados.empty()) {
            return false;
        }
        db::Provider prov(dm->Firebird, "MOV_CONTAS_PAGAR");
        prov.setSql(kSqlVencimentos);
        prov.param("EMPRESA") = empresa_atual;
        prov.param("FORNECEDOR") = fornecedor_;
        registra_historico_provider(prov);
        db::ClientDataSet titulos;
        titulos.setProvider(&prov);
        registra_tratamento_erro(titulos, QStringLiteral("MOV_CONTAS_PAGAR"));
        titulos.open();
        for (titulos.first(); !titulos.eof(); titulos.next()) {
            // The query brings all the supplier's titles, so the set decides: with 40 rows read
            // and 3 keys gathered, at most those 3 are edited.
            if (listados.count(chave_titulo(titulos)) > 0) {
                titulos.edit();
                titulos.fieldByName("VENCIMENTO") = vencimento;
                titulos.post();
            }
        }
        // A single attempt: a refused save goes straight to the handler below instead of being
        // tried again.
        RepeticaoGravacao uma;
        uma.tentativas = 1;
        try {
            // With no edited row, for instance when the listed titles are gone from the table by
            // now, the save is skipped and the result is false.
            return titulos.changeCount() > 0 && salva_alteracoes(dm->Firebird, {&titulos}, uma);
        } catch (const db::Error& e) {
            // Refused whole (another workstation holds a title): nothing was stored.
            trata_erro_banco(e, &dm->Firebird, QStringLiteral("MOV_CONTAS_PAGAR"));
            return false;
        }
    }

    // The window's own record of the supplier, 0 until one is picked. Queries use this and not the
    // global, which other windows can change.
    int fornecedor_ = 0;
    QAction* mnivencimento_ = nullptr;
    // Runs parallel to kTotais: box i shows entry i.
    std::array<QLineEdit*, kTotais.size()> totais_{};
    PainelFornecedorPagar painel_;
};

}  // namespace
}  // namespace contas_pagar_fornecedor

// Registers a factory; the window itself is built when the screen is opened by this name, which is
// also its object name.
void registra_tela_contas_pagar_fornecedor() {
    registerScreen(
        QStringLiteral("frmmov_contas_pagar_fornecedor"),
        contas_pagar_fornecedor::kTituloContasPagarFornecedor,
        [](QWidget* pai) -> std::unique_ptr<QDialog> {
            return std::make_unique<contas_pagar_fornecedor::Tfrmmov_contas_pagar_fornecedor>(pai);
        });
}

}  // namespace zx::bancario
