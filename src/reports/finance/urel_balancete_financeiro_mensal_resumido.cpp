/*
 * Builds a monthly balance by account for a period of up to twelve months that may cross a year
 * end, shown in a grid and printed on a landscape page with a closing summary. The choices in the
 * window become a first day and a number of months; receivables and payables are then summed in
 * the database by account and month, by issue or by payment date. Those sums are laid over the
 * list of accounts in memory and written, with their total lines, to the temporary table that the
 * page prints from. The period must be set before the data is gathered, and the month titles made
 * at that point head both the grid and the page.
 */
#include "app/registro_telas.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "finance/banking/filtros_contas_receber.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/report/report.h"
#include "platform/ui/abort.h"
#include "platform/ui/modelo_grade.h"
#include "reports/finance/telas_relatorios_financeiros.h"

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zx::relatorios_financeiros {
namespace balancete_mensal {

using report::Align;
using TipoCampoBalancete = db::ColumnInfo::Type;

const QString kTela = QStringLiteral("frmrel_balancete_financeiro_mensal_resumido");
const QString kTitulo = QStringLiteral("Relatório do Balancete Financeiro Mensal Resumido");
const QString kDinheiro = QStringLiteral(",0.00");
// Serves as the number of month columns, as the size of the arrays and also as the months of a
// year in the period arithmetic, so it can't be changed just to show more or fewer columns.
constexpr int kMeses = 12;

// Widths of the landscape page: code, description, the twelve months and the total fill it.
constexpr double kLarguraCodigo = 84;
constexpr double kLarguraDescricao = 176;
constexpr double kLarguraMes = 60;
// The widths add up to 84 + 176 + 12 * 60 + 67 = 1047, so what one column gains another has to
// give. The summary places its figures by these same constants and follows a change by itself.
constexpr double kLarguraTotal = 67;

// The month is padded to two digits, so ("TOTAL_", 3) gives TOTAL_03. The table definition, the
// columns, the writing of the rows and the summary all take their field names from here, with k
// from 1 to 12.
std::string campo_mes(const char* prefixo, int k) {
    return prefixo + QString::number(k).rightJustified(2, u'0').toStdString();
}

// The grid's columns (and the page's) with the month titles of the period.
std::vector<forms::ColunaRelatorio> colunas_balancete(const QStringList& titulos) {
    std::vector<forms::ColunaRelatorio> c{
        {QStringLiteral("Plano Contas"), "CADASTRO", kLarguraCodigo},
        {QStringLiteral("Descrição do Plano de Contas"), "DESCRICAO_PLANO_CONTAS", kLarguraDescricao}};
    // value() gives an empty string past the end of the list, so an empty list of titles still
    // yields all twelve month columns, just without headings.
    for (int k = 1; k <= kMeses; ++k) {
        c.push_back({titulos.value(k - 1), campo_mes("TOTAL_", k), kLarguraMes, Align::Right, kDinheiro});
    }
    c.push_back({QStringLiteral("Total"), "TOTAL", kLarguraTotal, Align::Right, kDinheiro});
    return c;
}

forms::DeclaracaoRelatorio declaracao_balancete_mensal() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTela;
    d.titulo = kTitulo;
    d.titulo_relatorio = kTitulo;
    d.caminho = forms::Caminho::A;
    d.grade = true;
    d.paisagem = true;
    d.alias = QStringLiteral("R");
    forms::FiltroData periodo;
    periodo.obrigatorio = true;
    periodo.mensal = true;
    // The window's own statements take the period; the frame only offers the months and years.
    periodo.coluna = QStringLiteral("R.EMISSAO");
    d.datas = {periodo};
    d.codigos = {bancario::filtro_conta_receber(QStringLiteral("plano_contas")),
                 bancario::filtro_conta_receber(QStringLiteral("centro_custo"))};
    // The 12-month span is judged right after the period, before the account and cost centre.
    d.ordem_validacao = {periodo.chave, forms::kValidaMembro};
    // The period isn't known yet, so the months have no titles here; ajusta_grade and
    // escolhe_relatorio build the columns again with the real ones.
    d.colunas = colunas_balancete({});
    return d;
}

// One account's movement of one month of the period, as its side sums it.
struct Movimento {
    QString conta;  // padded to the stored width, as the database compares codes
    int mes;        // 0 to 11 in the period
    double valor;
};

// A line of the working set before it is written.
struct LinhaBalancete {
    // The sort key stored in PLANO_CONTAS. For an account it equals the code; for a total line it
    // is a key that places the line after the accounts it sums.
    QString chave;
    QString cadastro;
    QString descricao;
    // An empty month means no movement and stays null in the table, which is different from
    // movements that add up to zero.
    std::array<std::optional<double>, kMeses> meses{};
    // The same month figures split by kind, for the summary alone. They are filled for accounts
    // and left at zero on total lines.
    std::array<double, kMeses> receita{}, despesa{}, investimento{};
};

// Pads to 15 characters, the length of a full code such as 00.00.00.00.000. Map keys, sorted
// movements and range ends must all pass through here, or a short code would fail to match its own
// movements. A longer code isn't cut.
QString conta_comparada(const QString& codigo) {
    return codigo.leftJustified(15, u' ');
}

// Titles of either side by issue date: MOV_CONTAS_RECEBER or MOV_CONTAS_PAGAR.
std::string selecao_emissao(const char* tabela) {
    // The text has to end inside the WHERE clause, with no GROUP BY: movimentos appends the cost
    // centre condition and then the grouping to whatever select it is given. The same holds for
    // the payment selects below.
    return std::string(R"sql(SELECT R.PLANO_CONTAS, EXTRACT(YEAR FROM R.EMISSAO) ANO,
  EXTRACT(MONTH FROM R.EMISSAO) MES, SUM(R.VALOR) VALOR
 FROM )sql") + tabela + R"sql( R
 WHERE R.EMPRESA = :EMPRESA AND R.EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND R.PLANO_CONTAS BETWEEN :PLANO_CONTAS_DE AND :PLANO_CONTAS_ATE)sql";
}

// Receivable payments by payment date.
const char* const kReceberPagamento = R"sql(SELECT R.PLANO_CONTAS, EXTRACT(YEAR FROM I.DATA_PAGAMENTO) ANO,
  EXTRACT(MONTH FROM I.DATA_PAGAMENTO) MES, SUM(I.VALOR_PAGO) VALOR
 FROM MOV_IT_CONTAS_RECEBER I
 JOIN MOV_CONTAS_RECEBER R ON (R.EMPRESA = I.EMPRESA AND R.CAIXA = I.CAIXA AND R.DOCUMENTO = I.DOCUMENTO
   AND R.CLIENTE = I.CLIENTE AND R.NUMERO = I.NUMERO AND R.SERIE = I.SERIE AND R.PARCELA = I.PARCELA)
 WHERE I.EMPRESA = :EMPRESA AND I.DATA_PAGAMENTO BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND R.PLANO_CONTAS BETWEEN :PLANO_CONTAS_DE AND :PLANO_CONTAS_ATE)sql";

// Payments of payables not made by an issued cheque count on their own day...
const char* const kPagarPagamentoDinheiro = R"sql(SELECT R.PLANO_CONTAS, EXTRACT(YEAR FROM I.DATA_PAGAMENTO) ANO,
  EXTRACT(MONTH FROM I.DATA_PAGAMENTO) MES, SUM(I.VALOR_PAGO) VALOR
 FROM MOV_IT_CONTAS_PAGAR I
 JOIN MOV_CONTAS_PAGAR R ON (R.EMPRESA = I.EMPRESA AND R.DOCUMENTO = I.DOCUMENTO AND R.FORNECEDOR = I.FORNECEDOR
   AND R.NUMERO = I.NUMERO AND R.SERIE = I.SERIE AND R.PARCELA = I.PARCELA)
 WHERE I.EMPRESA = :EMPRESA AND I.DATA_PAGAMENTO BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND I.CHEQUE_EMITIDO IS NULL
   AND R.PLANO_CONTAS BETWEEN :PLANO_CONTAS_DE AND :PLANO_CONTAS_ATE)sql";

// ...those by cheque on the day the cheque cleared.
const char* const kPagarPagamentoCheque = R"sql(SELECT R.PLANO_CONTAS, EXTRACT(YEAR FROM CH.DATA_BAIXA) ANO,
  EXTRACT(MONTH FROM CH.DATA_BAIXA) MES, SUM(I.VALOR_PAGO) VALOR
 FROM MOV_IT_CONTAS_PAGAR I
 JOIN MOV_CONTAS_PAGAR R ON (R.EMPRESA = I.EMPRESA AND R.DOCUMENTO = I.DOCUMENTO AND R.FORNECEDOR = I.FORNECEDOR
   AND R.NUMERO = I.NUMERO AND R.SERIE = I.SERIE AND R.PARCELA = I.PARCELA)
 JOIN MOV_CHEQUE_EMITIDO CH ON (CH.EMPRESA = I.EMPRESA AND CH.NUMERO = I.CHEQUE_EMITIDO)
 WHERE I.EMPRESA = :EMPRESA AND CH.DATA_BAIXA BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND I.CHEQUE_EMITIDO IS NOT NULL
   AND R.PLANO_CONTAS BETWEEN :PLANO_CONTAS_DE AND :PLANO_CONTAS_ATE)sql";

// Both ends of the range are always bound, since filtra_dados supplies the widest one when no
// account was chosen. The type tells synthetic accounts from the others, and the last column tells
// which side and which summary line an account belongs to.
const char* const kContas = R"sql(SELECT CADASTRO, DESCRICAO, TIPO, TIPO_LANCAMENTO_FINANCEIRO
 FROM CAD_PLANO_CONTAS
 WHERE EMPRESA = :EMPRESA AND CADASTRO BETWEEN :PLANO_CONTAS_DE AND :PLANO_CONTAS_ATE
 ORDER BY CADASTRO)sql";

// The window keeps the period between steps: monta_apos_datas sets inicio_ and meses_,
// filtra_dados turns them into titulos_ and the rows, and the grid and the page read titulos_
// afterwards.
class Tfrmrel_balancete_financeiro_mensal_resumido : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_balancete_financeiro_mensal_resumido(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_balancete_mensal(), pai) {
        // The date kind stands left of the months, first in the tab order.
        auto* gb = findChild<QGroupBox*>(QStringLiteral("gbopcao_filtro"));
        // The group box and the month and year lists looked up here by object name come from the
        // base class, built from the declaration, so this can only run once the base constructor
        // is done. The pointers are used without a null check, which makes those names part of the
        // contract.
        cbfiltro_ = new QComboBox(gb);
        cbfiltro_->setObjectName(QStringLiteral("cbfiltro"));
        // The order matters: filtra_dados takes index 1 as payment and anything else as issue.
        cbfiltro_->addItems({QStringLiteral("Emissão"), QStringLiteral("Pagamento")});
        static_cast<QGridLayout*>(gb->layout())->addWidget(cbfiltro_, 0, 0);
        cbmes_inicial_ = findChild<QComboBox*>(QStringLiteral("cbmes_inicial"));
        cbano_inicial_ = findChild<QComboBox*>(QStringLiteral("cbano_inicial"));
        cbmes_final_ = findChild<QComboBox*>(QStringLiteral("cbmes_final"));
        cbano_final_ = findChild<QComboBox*>(QStringLiteral("cbano_final"));
        // Two steps insert the list into the focus chain: first after whatever came before the
        // initial month, then the initial month after it. The predecessor has to be read before
        // the chain is changed.
        QWidget::setTabOrder(cbmes_inicial_->previousInFocusChain(), cbfiltro_);
        QWidget::setTabOrder(cbfiltro_, cbmes_inicial_);
        // Nothing to print sends the user back to the start of the period.
        connect(findChild<QPushButton*>(QStringLiteral("btnimprimir")), &QPushButton::clicked, this, [this] {
            if (!tbtemp().active() || tbtemp().isEmpty()) {
                cbmes_inicial_->setFocus();
            }
        });
    }

protected:
    void define_tbtemp(db::ClientDataSet& t) override {
        // Wider than the code itself because it also holds the keys of total lines: 15 characters
        // plus " TOTAL" make 21, within the 25.
        t.addFieldDef({"PLANO_CONTAS", TipoCampoBalancete::String, 25});
        t.addFieldDef({"CADASTRO", TipoCampoBalancete::String, 15});
        t.addFieldDef({"DESCRICAO_PLANO_CONTAS", TipoCampoBalancete::String, 50});
        // Four groups of twelve fields. TOTAL_01 to TOTAL_12 are the ones shown; the other three
        // groups carry the split by kind that the summary adds up.
        for (const char* prefixo : {"TOTAL_", "TOTAL_RECEITA_", "TOTAL_DESPESA_", "TOTAL_INVESTIMENTO_"}) {
            for (int k = 1; k <= kMeses; ++k) {
                t.addFieldDef({campo_mes(prefixo, k), TipoCampoBalancete::Float});
            }
        }
        t.addFieldDef({"TOTAL", TipoCampoBalancete::Float});
        t.addIndex("IDXPLANO_CONTAS", "PLANO_CONTAS");
        // With this index active, rows appear by key and not in the order written. monta_linhas
        // relies on it: it appends the total lines after all the accounts, and the index moves
        // each to its place.
        t.setIndexName("IDXPLANO_CONTAS");
    }

    void limpa_membro() override {
        titulos_.clear();
        cbfiltro_->setCurrentIndex(0);
        cbfiltro_->setFocus();
    }

    // Refuses a period longer than twelve months by comparing years and months, without building
    // dates. Within one year it can't be exceeded, so that case leaves at once. March to February
    // of the next year is twelve months and passes; March to March would be thirteen and is
    // stopped.
    void valida_membro() override {
        const int ano_inicial = cbano_inicial_->currentText().toInt();
        const int ano_final = cbano_final_->currentText().toInt();
        if (ano_final == ano_inicial) {
            return;
        }
        const QString doze = QStringLiteral("Somente é Permitido Filtrar um Intervalo de 12 Meses. Verifique...");
        QComboBox* foco = nullptr;
        // The focus goes to the list that has to change: the final year when the years are more
        // than one apart, otherwise the final month.
        if (ano_final - ano_inicial > 1) {
            foco = cbano_final_;
        } else if (cbmes_final_->currentIndex() >= cbmes_inicial_->currentIndex()) {
            foco = cbmes_final_;
        }
        if (foco) {
            mostra_mensagem(doze);
            foco->setFocus();
            // The exception is what stops the run; the message and the focus alone would let the
            // caller go on with the period.
            throw Abort();
        }
    }

    void monta_apos_datas(QString& filtro) override {
        // The band names the date kind and the months; the period is no condition of the
        // frame's filter, the statements below take its first and last day.
        const QChar fim(13);
        rotulos_filtro_relatorio = cbfiltro_->currentText() + QStringLiteral(" ==>") + fim;
        complemento_filtro_relatorio = QStringLiteral(" ") + fim;
        valores_filtro_relatorio = QStringLiteral(" ") + cbmes_inicial_->currentText() + QStringLiteral(" de ") +
                                   cbano_inicial_->currentText() + QStringLiteral(" à ") +
                                   cbmes_final_->currentText() + QStringLiteral(" de ") +
                                   cbano_final_->currentText() + fim;
        filtro = QStringLiteral(" WHERE R.EMPRESA = :EMPRESA");
        inicio_ = QDate(cbano_inicial_->currentText().toInt(), cbmes_inicial_->currentIndex() + 1, 1);
        // The last month is first taken at day 1, which exists in each month, and its length then
        // gives the final day: with 30 days, 29 are added to the first.
        const QDate ultimo_mes(cbano_final_->currentText().toInt(), cbmes_final_->currentIndex() + 1, 1);
        defineParametro("DATA_INICIAL", inicio_);
        defineParametro("DATA_FINAL", ultimo_mes.addDays(ultimo_mes.daysInMonth() - 1));
        // Counts both end months. From March to February of the next year it is 1 * 12 + 2 - 3 + 1
        // = 12; from January to March of one year, 0 + 3 - 1 + 1 = 3.
        meses_ = (ultimo_mes.year() - inicio_.year()) * kMeses + ultimo_mes.month() - inicio_.month() + 1;
    }

    void filtra_dados() override {
        static const char* const kAbreviados[] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun",
                                                  "Jul", "Ago", "Set", "Out", "Nov", "Dez"};
        // The list gets twelve entries whatever the period: the months in use come first and the
        // rest are empty. The summary counts on that order, as it stops at the first empty title.
        titulos_.clear();
        for (int k = 0; k < kMeses; ++k) {
            const QDate mes = inicio_.addMonths(k);
            titulos_ << (k < meses_ ? QString::fromLatin1(kAbreviados[mes.month() - 1]) + u'/' +
                                          QString::number(mes.year())
                                    : QString());
        }
        // The selects name both ends of the account range unconditionally, so without a choice of
        // account they get the lowest and the highest code instead of being left unbound.
        if (!parametros().count("PLANO_CONTAS_DE")) {
            defineParametro("PLANO_CONTAS_DE", db::Value(QStringLiteral("00.00.00.00.000")));
            defineParametro("PLANO_CONTAS_ATE", db::Value(QStringLiteral("99.99.99.99.999")));
        }
        const bool pagamento = cbfiltro_->currentIndex() == 1;
        std::vector<Movimento> receber =
            movimentos({pagamento ? std::string(kReceberPagamento) : selecao_emissao("MOV_CONTAS_RECEBER")});
        // By payment, both parts stand (UNION ALL), even when a cash and a cheque sum of one
        // account and month are equal.
        std::vector<Movimento> pagar =
            movimentos(pagamento ? std::vector<std::string>{kPagarPagamentoDinheiro, kPagarPagamentoCheque}
                                 : std::vector<std::string>{selecao_emissao("MOV_CONTAS_PAGAR")});
        const auto por_conta = [](const Movimento& a, const Movimento& b) { return a.conta < b.conta; };
        // monta_linhas searches both lists by bisection and then walks them in order, so they must
        // be sorted by the padded code. The selects have no ORDER BY, and joined parts could
        // arrive mixed.
        std::stable_sort(receber.begin(), receber.end(), por_conta);
        std::stable_sort(pagar.begin(), pagar.end(), por_conta);
        monta_linhas(receber, pagar);
    }

    void ajusta_grade(ui::ModeloGrade& modelo) override {
        std::vector<ui::ColunaGrade> colunas;
        // Run again with the titles of the current period, since those of the declaration are
        // blank.
        for (const forms::ColunaRelatorio& c : colunas_balancete(titulos_)) {
            // A blank title: an empty one would show the field's name.
            colunas.push_back({c.campo, c.titulo.isEmpty() ? QStringLiteral(" ") : c.titulo, c.mascara, true});
        }
        modelo.defineColunas(colunas);
    }

    std::unique_ptr<report::Report> escolhe_relatorio(int papel) override {
        const std::vector<forms::ColunaRelatorio> colunas = colunas_balancete(titulos_);
        auto r = forms::pagina_padrao(colunas, true, papel);
        forms::codigos_longos_filtro(*r);
        // Figures only above 0; the total lines in bold.
        r->band(QStringLiteral("detalhe")).beforePrint = [](report::Band& b, report::Context& c) {
            // grava leaves CADASTRO unset on total lines, and that absence is the only mark by
            // which the page knows them. Bold is set either way on each row, because the same
            // elements print the next one.
            const bool total = c.text(QStringLiteral("CADASTRO")).trimmed().isEmpty();
            for (report::Element& e : b.elements) {
                e.font.bold = total;
                if (e.field.startsWith(QLatin1String("TOTAL"))) {
                    e.visible = c.value(e.field).toDouble() > 0;
                }
            }
        };
        resumo(*r);
        return r;
    }

private:
    // The month sums of each account that the selects give, one after the other.
    std::vector<Movimento> movimentos(const std::vector<std::string>& selecoes) {
        std::string sql;
        for (const std::string& selecao : selecoes) {
            // Each part gets its own cost centre condition and its own GROUP BY, as both belong to
            // a single select and not to the union. With two parts, the result is select,
            // condition, grouping, UNION ALL, and the same again.
            sql += (sql.empty() ? "" : "\n UNION ALL\n") + selecao;
            if (parametros().count("CENTRO_CUSTO")) {
                sql += "\n   AND R.CENTRO_CUSTO = :CENTRO_CUSTO";
            }
            sql += "\n GROUP BY 1, 2, 3";
        }
        auto st = prepara(sql);
        st->execute();
        std::vector<Movimento> v;
        while (st->next()) {
            // Turns year and month into a position from the start of the period: for a start in
            // March, January of the next year gives 1 * 12 + 1 - 3 = 10. The check after it keeps
            // the position inside the arrays, which are indexed with it unchecked later.
            const int mes = (st->field(1).asInteger() - inicio_.year()) * kMeses + st->field(2).asInteger() -
                            inicio_.month();
            if (mes < 0 || mes >= meses_) {
                continue;
            }
            v.push_back({conta_comparada(st->field(0).asString()), mes, st->field(3).asDouble()});
        }
        return v;
    }

    // The accounts of the range with their own movements, then a total line for each synthetic
    // account over the movements of its sub-tree on its own side.
    void monta_linhas(const std::vector<Movimento>& receber, const std::vector<Movimento>& pagar) {
        struct Conta {
            QString tipo;
            QString lancamento;
        };
        // The two vectors run in parallel, one entry per account at the same position, and indice
        // leads from a padded code to that position. Nothing may be added to or removed from one
        // alone.
        std::vector<LinhaBalancete> linhas;
        std::vector<Conta> contas;
        std::map<QString, std::size_t> indice;
        {
            auto st = prepara(kContas);
            st->execute();
            while (st->next()) {
                LinhaBalancete l;
                l.chave = l.cadastro = st->field(0).asString();
                l.descricao = st->field(1).asString();
                indice.emplace(conta_comparada(l.chave), linhas.size());
                linhas.push_back(std::move(l));
                contas.push_back({st->field(2).asString().trimmed(), st->field(3).asString().trimmed()});
            }
        }
        // Both the value and the running sum go through arredonda. An empty month starts from 0
        // and has a value from then on, so more than one movement of the same account and month
        // accumulates, as with cash and cheque payments.
        const auto lanca = [](std::optional<double>& mes, double valor) {
            mes = arredonda(mes.value_or(0) + arredonda(valor));
        };
        for (const Movimento& m : receber) {
            const auto it = indice.find(m.conta);
            // A receivable counts on an account's own line only when that account is of revenue;
            // movements of accounts outside the list or of another kind are passed over.
            if (it != indice.end() && contas[it->second].lancamento == QLatin1String("Receita")) {
                LinhaBalancete& l = linhas[it->second];
                lanca(l.meses[static_cast<std::size_t>(m.mes)], m.valor);
                // Copies the accumulated month and doesn't add to it, so a second movement
                // replaces the copy with the new sum and nothing counts twice.
                l.receita[static_cast<std::size_t>(m.mes)] = *l.meses[static_cast<std::size_t>(m.mes)];
            }
        }
        for (const Movimento& m : pagar) {
            const auto it = indice.find(m.conta);
            if (it == indice.end()) {
                continue;
            }
            const QString& lancamento = contas[it->second].lancamento;
            const bool despesa = lancamento == QLatin1String("Despesa");
            // On the payable side just expense and investment accounts have lines of their own,
            // and the kind decides which of the two split arrays follows the month.
            if (!despesa && lancamento != QLatin1String("Investimento")) {
                continue;
            }
            LinhaBalancete& l = linhas[it->second];
            const auto k = static_cast<std::size_t>(m.mes);
            lanca(l.meses[k], m.valor);
            (despesa ? l.despesa : l.investimento)[k] = *l.meses[k];
        }

        std::map<QString, LinhaBalancete> totais;
        for (std::size_t i = 0; i < linhas.size(); ++i) {
            // Compared as a UTF-16 literal because of the accent: QLatin1String would read the
            // bytes of a UTF-8 source as two characters and never match.
            if (contas[i].tipo != QStringLiteral("Sintético")) {
                continue;
            }
            const auto [de, ate] = forms::faixa_plano_contas(linhas[i].cadastro, contas[i].tipo);
            // Revenue accounts sum over receivables and all the others over payables. The range
            // takes what that side holds between the two codes, without looking at the kind of the
            // accounts underneath.
            const std::vector<Movimento>& lado = contas[i].lancamento == QLatin1String("Receita") ? receber : pagar;
            const QString inicio = conta_comparada(de);
            const QString fim = conta_comparada(ate);
            auto m = std::lower_bound(lado.begin(), lado.end(), inicio,
                                      [](const Movimento& a, const QString& c) { return a.conta < c; });
            if (m == lado.end() || m->conta > fim) {
                continue;  // no movement in the period: no total line
            }
            // Here the raw values are added and arredonda comes once per month at the end, unlike
            // the account lines, where it is applied at each step.
            std::array<std::optional<double>, kMeses> soma{};
            for (; m != lado.end() && m->conta <= fim; ++m) {
                soma[static_cast<std::size_t>(m->mes)] =
                    soma[static_cast<std::size_t>(m->mes)].value_or(0) + m->valor;
            }
            // A fifth-level account is its own upper end: its total goes right after it.
            const QString chave = ate == linhas[i].cadastro ? linhas[i].cadastro + QStringLiteral(" TOTAL") : ate;
            // Two accounts of one upper end share a line: the first names it, each sets its months.
            LinhaBalancete& t = totais[chave];
            // The map creates a blank line on first access, so an empty key tells that no account
            // has named it yet.
            if (t.chave.isEmpty()) {
                t.chave = chave;
                t.descricao = QStringLiteral("    TOTAL  ") + linhas[i].descricao + QStringLiteral("  ==>  ");
            }
            for (int k = 0; k < kMeses; ++k) {
                // Months without movement are left untouched, so they stay null, or keep what an
                // earlier account of the same line put there.
                if (soma[static_cast<std::size_t>(k)]) {
                    t.meses[static_cast<std::size_t>(k)] = arredonda(*soma[static_cast<std::size_t>(k)]);
                }
            }
        }

        db::ClientDataSet& tb = tbtemp();
        // The flag separates accounts from total lines. Totals get neither CADASTRO nor the split
        // fields; if they had the split, the summary would add the same money again through each
        // level above the account.
        const auto grava = [&tb](const LinhaBalancete& l, bool conta) {
            tb.append();
            tb.fieldByName("PLANO_CONTAS").setValue(l.chave);
            if (conta) {
                tb.fieldByName("CADASTRO").setValue(l.cadastro);
            }
            tb.fieldByName("DESCRICAO_PLANO_CONTAS").setValue(l.descricao);
            double total = 0;
            for (int k = 0; k < kMeses; ++k) {
                const auto i = static_cast<std::size_t>(k);
                if (l.meses[i]) {
                    tb.fieldByName(campo_mes("TOTAL_", k + 1)).setValue(*l.meses[i]);
                    total += *l.meses[i];
                }
                if (conta) {
                    tb.fieldByName(campo_mes("TOTAL_RECEITA_", k + 1)).setValue(l.receita[i]);
                    tb.fieldByName(campo_mes("TOTAL_DESPESA_", k + 1)).setValue(l.despesa[i]);
                    tb.fieldByName(campo_mes("TOTAL_INVESTIMENTO_", k + 1)).setValue(l.investimento[i]);
                }
            }
            total = arredonda(total);
            // A line with no movement, or whose months cancel out, keeps TOTAL null.
            if (total != 0) {
                tb.fieldByName("TOTAL").setValue(total);
            }
            tb.post();
        };
        for (const LinhaBalancete& l : linhas) {
            grava(l, true);
        }
        for (const auto& [chave, t] : totais) {
            grava(t, false);
        }
        // Appending leaves the table on the row written last, so the cursor goes back to the top
        // for the grid.
        tb.first();
    }

    // "Resumo:" with the month's revenue, expense and investment, and under a rule the result
    // (revenue less expense), each under its month's column.
    void resumo(report::Report& r) const {
        using namespace report;
        Band& b = r.band(QStringLiteral("resumo"));
        b.element(QStringLiteral("qrltotal_geral")).visible = false;
        b.height = 84;
        const Font negrito{QStringLiteral("Arial"), 8.25, true};
        const double w = r.page.contentWidthPx();
        // The month columns start after code and description, at 84 + 176 = 260. The third month's
        // figure therefore stands at 260 + 2 * 60 = 380, and is 56 wide to leave a gap of 4.
        const double x0 = kLarguraCodigo + kLarguraDescricao;
        b.add(Element::label(QStringLiteral("qrlresumo"), {0, 4, 100, 13}, QStringLiteral("Resumo:"), negrito));
        struct Soma {
            const char* nome;
            const char* prefixo;
            QString rotulo;
        };
        const Soma somas[] = {{"receita", "TOTAL_RECEITA_", QStringLiteral("Receitas ==>")},
                              {"despesa", "TOTAL_DESPESA_", QStringLiteral("Despesas ==>")},
                              {"investimento", "TOTAL_INVESTIMENTO_", QStringLiteral("Investimentos ==>")}};
        double y = 18;
        for (const Soma& s : somas) {
            b.add(Element::label(QStringLiteral("qrl") + QString::fromLatin1(s.nome), {0, y, x0 - 4, 13}, s.rotulo,
                                 negrito, Align::Right));
            // Stops at the first month without a title, so a three-month period adds three figures
            // per line and leaves the other columns blank.
            for (int k = 1; k <= kMeses && !titulos_.value(k - 1).isEmpty(); ++k) {
                const QString total = QString::fromLatin1(s.nome) + QStringLiteral("_%1").arg(k);
                r.addTotal(total, QString::fromStdString(campo_mes(s.prefixo, k)));
                b.add(Element::totalField(QStringLiteral("qrt") + total, {x0 + (k - 1) * kLarguraMes, y, kLarguraMes - 4, 13},
                                          total, kDinheiro, negrito));
            }
            y += 14;
        }
        b.add(Element::line(QStringLiteral("qrlinha_resultado"), {x0, y + 1}, {w, y + 1}));
        y += 4;
        b.add(Element::label(QStringLiteral("qrlresultado"), {0, y, x0 - 4, 13}, QStringLiteral("Resultado ==>"),
                             negrito, Align::Right));
        for (int k = 1; k <= kMeses && !titulos_.value(k - 1).isEmpty(); ++k) {
            const QString total = QStringLiteral("resultado_%1").arg(k);
            // This total has no field of its own; the expression supplies revenue less expense,
            // and investments stay out of the result. The field names are captured by value
            // because the expression runs while printing, long after this loop has ended.
            Total& t = r.addTotal(total, {});
            t.expression = [receita = QString::fromStdString(campo_mes("TOTAL_RECEITA_", k)),
                            despesa = QString::fromStdString(campo_mes("TOTAL_DESPESA_", k))](Context& c) {
                return c.value(receita).toDouble() - c.value(despesa).toDouble();
            };
            b.add(Element::totalField(QStringLiteral("qrt") + total, {x0 + (k - 1) * kLarguraMes, y, kLarguraMes - 4, 13},
                                      total, kDinheiro, negrito));
        }
    }

    QComboBox* cbfiltro_ = nullptr;
    QComboBox* cbmes_inicial_ = nullptr;
    QComboBox* cbano_inicial_ = nullptr;
    QComboBox* cbmes_final_ = nullptr;
    QComboBox* cbano_final_ = nullptr;
    QDate inicio_;
    int meses_ = 0;
    // Always cleared together with the form and rebuilt by filtra_dados.
    QStringList titulos_;
};

}  // namespace balancete_mensal

void registra_balancete_financeiro_mensal_resumido() {
    using namespace balancete_mensal;
    // The screen gets a function that builds the window, so nothing is created until it is asked
    // for.
    registerScreen(kTela, kTitulo, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<Tfrmrel_balancete_financeiro_mensal_resumido>(pai);
    });
}

}  // namespace zx::relatorios_financeiros
