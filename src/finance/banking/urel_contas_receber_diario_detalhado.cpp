/*
 * Lists payments joined to their titles, split into sections with a subtotal each, and works out
 * what every listed title owes today. filtra_dados builds one query from the ticked sections and
 * the field table, keeps the lines in memory, orders them, and writes them to tbtemp section by
 * section while it fills somas_. ajusta_relatorio adds the group bands, whose footer takes its
 * figures from somas_ at print time, so the data must have been filtered before the report prints.
 * The field table ties it together: its order fixes the query columns, the position constants and
 * the fields of tbtemp.
 */
#include "finance/banking/urel_contas_receber_diario_detalhado.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/arredondamento.h"
#include "common/juros_titulo.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "finance/banking/filtros_contas_receber.h"
#include "forms/relatorio.h"
#include "platform/db/statement.h"
#include "platform/ui/formato.h"
#include "platform/report/report.h"

#include <QDialog>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace zx::bancario {

namespace {

using report::Align;
using TipoCampoDiario = db::ColumnInfo::Type;

const QString kTelaDiarioDetalhado = QStringLiteral("frmrel_contas_receber_diario_detalhado");
const QString kTituloDiarioDetalhado = QStringLiteral("Relatório das Contas a Receber Diário Detalhado");

// The sections in the order they print: the box that adds one, its name and its condition.
struct SecaoDiario {
    // Must equal the name of a check box in the declaration, since filtra_dados asks marcada() for
    // it.
    const char* opcao;
    const char* tipo;
    // Goes into the statement twice, in the WHERE clause and as a column. A payment without a
    // title has null flags here, meets none of the conditions and is not listed.
    const char* condicao;
};
// The third condition asks for both flags to be '1', so it cannot overlap the first two, while
// those two can hold for the same title.
const SecaoDiario kSecoesDiario[] = {
    {"cblistar_venda_a_vista", "VENDAS A VISTA", "R.A_VISTA = '2'"},
    {"cblistar_venda_entrada", "VENDAS C/ ENTRADA", "R.ENTRADA = '2'"},
    {"cblistar_pagamento_crediario", "RECEBIMENTOS NO CREDIARIO", "(R.A_VISTA = '1') AND (R.ENTRADA = '1')"},
};

// The fields of tbtemp after TIPO, each with the column it copies; money is rounded to cents.
struct CampoDiario {
    const char* nome;
    TipoCampoDiario tipo;
    int tamanho;
    // The expression selected for the field. Its place in the list below is also its place in the
    // result, so nothing may be selected before these columns.
    const char* coluna;
};
// Order matters here: entry n is result column n and field n + 1 of tbtemp. Adding or moving an
// entry means adjusting the position constants below.
const CampoDiario kCamposDiario[] = {
    {"CAIXA", TipoCampoDiario::String, 3, "I.CAIXA"},
    {"DOCUMENTO", TipoCampoDiario::String, 2, "I.DOCUMENTO"},
    {"VENCIMENTO", TipoCampoDiario::Date, 0, "R.VENCIMENTO"},
    {"CLIENTE", TipoCampoDiario::Integer, 0, "I.CLIENTE"},
    {"NOME_CLIENTE", TipoCampoDiario::String, 80, "R.CLIENTE"},  // replaced by the title's customer's name
    {"NUMERO", TipoCampoDiario::Integer, 0, "R.NUMERO_DOCUMENTO"},
    // Text as the titles keep it (a coupon's title carries the coupon year).
    {"SERIE", TipoCampoDiario::String, 10, "I.SERIE"},
    {"PARCELA", TipoCampoDiario::Integer, 0, "I.PARCELA"},
    {"SEQ", TipoCampoDiario::Integer, 0, "I.SEQ"},
    {"VALOR", TipoCampoDiario::Float, 0, "R.VALOR"},
    {"SALDO", TipoCampoDiario::Float, 0, "R.SALDO"},  // replaced by what the title owes today
    {"DATA_PAGAMENTO", TipoCampoDiario::Date, 0, "I.DATA_PAGAMENTO"},
    {"VALOR_PAGO", TipoCampoDiario::Float, 0, "I.VALOR_PAGO"},
    {"JUROS_PAGO", TipoCampoDiario::Float, 0, "I.JUROS_PAGO"},
    {"DESCONTO_CONCEDIDO", TipoCampoDiario::Float, 0, "I.DESCONTO_CONCEDIDO"},
};
// With the 15 entries above, result column 15 is ULTIMA_DATA_PAGAMENTO and the section flags start
// at column 16.
constexpr int kColunasDiario = static_cast<int>(std::size(kCamposDiario));
// These positions count from 0 in kCamposDiario: VENCIMENTO 2, NOME_CLIENTE 4, SALDO 10,
// DATA_PAGAMENTO 11.
constexpr int kVencimentoDiario = 2;
constexpr int kNomeDiario = 4;
constexpr int kSaldoDiario = 10;
constexpr int kDataDiario = 11;

// After the fields: what the current balance needs, then one column per section read (%1). The
// customer's row, wide, is read once per customer rather than once per payment; it joins the
// query only for a filter that compares one of its columns (the route, %2).
const char* const kFinalConsultaDiario = R"sql(, R.ULTIMA_DATA_PAGAMENTO%1
  FROM MOV_IT_CONTAS_RECEBER I
  LEFT OUTER JOIN MOV_CONTAS_RECEBER R ON (R.EMPRESA = I.EMPRESA AND R.CAIXA = I.CAIXA AND
       R.DOCUMENTO = I.DOCUMENTO AND R.CLIENTE = I.CLIENTE AND R.NUMERO = I.NUMERO AND
       R.SERIE = I.SERIE AND R.PARCELA = I.PARCELA)%2)sql";
const char* const kJuntaClienteDiario = R"sql(
  LEFT OUTER JOIN CAD_PESSOA CL ON (CL.CADASTRO = R.CLIENTE))sql";

forms::DeclaracaoRelatorio declaracao_diario_detalhado() {
    forms::DeclaracaoRelatorio d;
    d.tela = kTelaDiarioDetalhado;
    d.titulo = kTituloDiarioDetalhado;
    d.titulo_relatorio = kTituloDiarioDetalhado;
    d.caminho = forms::Caminho::A;
    // Payments are the main table of the query, so the declaration works on I; the titles are
    // reached as R.
    d.alias = QStringLiteral("I");
    forms::FiltroData data;
    data.legenda = QStringLiteral("Data do Recebimento");
    data.rotulo = QStringLiteral("Data Recebimento");
    data.coluna = QStringLiteral("I.DATA_PAGAMENTO");
    d.datas = {data};
    d.codigos = filtros_contas_receber();
    // The box names are read again in filtra_dados, the first three through kSecoesDiario and
    // cbordem_alfabetica directly; rename them in both places.
    d.opcoes = {{QStringLiteral("gbfiltrar"),
                 QStringLiteral(" Listar "),
                 false,
                 {{QStringLiteral("cblistar_venda_a_vista"), QStringLiteral("Vendas a Vista"), true},
                  {QStringLiteral("cblistar_venda_entrada"), QStringLiteral("Vendas com Entrada"), true},
                  {QStringLiteral("cblistar_pagamento_crediario"), QStringLiteral("Recebimentos no Crediário"), true}}},
                {QStringLiteral("gbagrupar"), QStringLiteral(" Agrupar por "), false, {}},
                {QStringLiteral("gbordenar"),
                 QStringLiteral(" Ordem "),
                 true,
                 {{QStringLiteral("cbordem_numerica"), QStringLiteral("Data e Código do Cliente"), false},
                  {QStringLiteral("cbordem_alfabetica"), QStringLiteral("Data e Nome do Cliente"), true}}}};
    const QString dinheiro = QStringLiteral(",0.00");
    // The last value, true on the money columns, marks a column as summed. filtra_dados and
    // ajusta_relatorio both pick the section's sums from it, in this order, so a new summed column
    // needs no other change as long as kCamposDiario has its field.
    d.colunas = {{QStringLiteral("Doc"), "DOCUMENTO", 25},
                 {QStringLiteral("Número"), "NUMERO", 50, Align::Right},
                 {QStringLiteral("Parc"), "PARCELA", 28, Align::Right},
                 {QStringLiteral("Vencto"), "VENCIMENTO", 52},
                 {QStringLiteral("Cliente"), "CLIENTE", 40, Align::Right},
                 {QStringLiteral("Nome do Cliente"), "NOME_CLIENTE", 150},
                 {QStringLiteral("Data\nRecto"), "DATA_PAGAMENTO", 52},
                 {QStringLiteral("Valor\nTítulo"), "VALOR", 62, Align::Right, dinheiro, true},
                 {QStringLiteral("Valor\nRecto"), "VALOR_PAGO", 62, Align::Right, dinheiro, true},
                 {QStringLiteral("Juros\nRecto"), "JUROS_PAGO", 52, Align::Right, dinheiro, true},
                 {QStringLiteral("Desconto\nConced."), "DESCONTO_CONCEDIDO", 55, Align::Right, dinheiro, true},
                 {QStringLiteral("Saldo\nTítulo"), "SALDO", 62, Align::Right, dinheiro, true}};
    d.contagem = QStringLiteral("Parcelas");
    return d;
}

class Tfrmrel_contas_receber_diario_detalhado : public forms::JanelaRelatorio {
public:
    explicit Tfrmrel_contas_receber_diario_detalhado(QWidget* pai)
        : forms::JanelaRelatorio(declaracao_diario_detalhado(), pai) {}

protected:
    void define_tbtemp(db::ClientDataSet& t) override {
        // TIPO is field 0, which shifts the entries of kCamposDiario by one; the writing loop
        // relies on that.
        t.addFieldDef({"TIPO", TipoCampoDiario::String, 30});
        for (const CampoDiario& c : kCamposDiario) {
            t.addFieldDef({c.nome, c.tipo, c.tamanho});
        }
    }

    // The ticked sections are read in one pass (a title with both flags belongs to two of them)
    // and appended section after section, each in the order of the query.
    void filtra_dados() override {
        // Each ticked section's condition both selects the row and says, as a column, where it goes.
        QString colunas;
        std::string condicao;
        std::vector<int> secoes;
        for (int i = 0; i < static_cast<int>(std::size(kSecoesDiario)); ++i) {
            if (!marcada(QLatin1String(kSecoesDiario[i].opcao))) {
                continue;
            }
            colunas += QStringLiteral(", IIF(%1, 1, 0)").arg(QLatin1String(kSecoesDiario[i].condicao));
            // The first ticked section opens the two brackets and the later ones close and reopen
            // the inner one. With the first and third ticked the result is AND ((R.A_VISTA = '2')
            // OR ((R.A_VISTA = '1') AND (R.ENTRADA = '1'))), closed after the loop.
            condicao += std::string(condicao.empty() ? "   AND ((" : ") OR (") + kSecoesDiario[i].condicao;
            secoes.push_back(i);
        }
        if (secoes.empty()) {
            // With no section ticked no condition was opened, and the query would read payments
            // that belong nowhere; nothing is read or appended instead.
            return;
        }
        condicao += "))";
        std::string sql = "SELECT ";
        for (const CampoDiario& c : kCamposDiario) {
            // The address tells the first entry from the others, so the list starts without a
            // comma.
            sql += std::string(&c == kCamposDiario ? "" : ", ") + c.coluna;
        }
        // The filter text itself decides: if it compares a column of CL, the statement fails
        // without the join.
        const bool juntaCliente = filtro_relatorio.contains(QStringLiteral("CL."));
        // Both placeholders are replaced in a single arg() call. The ORDER BY is the order by
        // customer code, and also the base that the sort by name keeps within a customer.
        auto st = prepara(sql +
                          QString::fromLatin1(kFinalConsultaDiario)
                              .arg(colunas, juntaCliente ? QLatin1String(kJuntaClienteDiario) : QLatin1String())
                              .toStdString() +
                          filtro_relatorio.toStdString() + condicao +
                          " ORDER BY I.DATA_PAGAMENTO, I.CLIENTE, I.CAIXA, I.DOCUMENTO, R.NUMERO_DOCUMENTO, I.SERIE, "
                          "I.PARCELA, I.SEQ");
        st->execute();

        // The company's terms read once for every line.
        taxa_ = dm->qryempresa.fieldByName("TAXA_JUROS_MENSAL").asFloat();
        carencia_ = dm->qryempresa.fieldByName("DIAS_ATRAZO_TAXA_JUROS_MENSAL").asInteger();
        // The clock is read once, so a run that crosses midnight still charges interest up to the
        // same day on all lines.
        hoje_ = relogio().date();
        struct ClienteDiario {
            db::Value nome;
            bool isento = false;
            int posicao = 0;  // in the order of the names
        };
        // Customers already looked up, by code; the map also supplies the names to sort later.
        std::unordered_map<qint64, ClienteDiario> clientes;
        db::Statement cliente(dm->Firebird,
                              "SELECT NOME, CLI_NAO_COBRAR_JUROS_MENSAL FROM CAD_PESSOA WHERE CADASTRO = :CADASTRO");
        // Titles paid more than once, or alike, owe the same: each balance is worked out once.
        std::map<std::tuple<double, qint64, qint64, bool>, double> saldos;
        // A line is stored once and the sections hold its index, so a title in two sections costs
        // two numbers, not two copies. clienteLinha runs parallel to linhas and must grow with it.
        std::vector<std::vector<db::Value>> linhas;
        std::vector<qint64> clienteLinha;
        std::vector<std::vector<std::size_t>> porSecao(std::size(kSecoesDiario));
        while (st->next()) {
            std::vector<db::Value> l;
            l.reserve(kColunasDiario);
            for (int c = 0; c < kColunasDiario; ++c) {
                // Rounded here, before the sums, so a section's total equals the sum of the
                // figures printed above it.
                if (kCamposDiario[c].tipo == TipoCampoDiario::Float) {
                    l.emplace_back(arredonda_valor(st->field(c).asDouble()));
                } else {
                    l.push_back(st->field(c));
                }
            }
            // At this point the name column still holds the title's customer code (R.CLIENTE); the
            // name takes its place in the line below.
            const qint64 codigo = st->field(kNomeDiario).asInt64();
            auto achado = clientes.find(codigo);
            if (achado == clientes.end()) {
                ClienteDiario c;
                cliente.param("CADASTRO") = codigo;
                cliente.execute();
                // A code without a row in CAD_PESSOA leaves an empty name and no exemption. It is
                // cached like the others, so it is not looked up again.
                if (cliente.next()) {
                    c.nome = cliente.field(0);
                    c.isento = cliente.field(1).asString() == QLatin1String("2");
                }
                cliente.close();
                achado = clientes.emplace(codigo, c).first;
            }
            l[kNomeDiario] = achado->second.nome;
            const QDate vencimento = st->field(kVencimentoDiario).asDate();
            const QDate ultima = st->field(kColunasDiario).asDate();
            // The key holds what varies between titles; the rate, the days of grace and today are
            // the same for the whole run. It uses the balance as read, not the rounded copy, and a
            // title without a payment date gets the fixed day number of a null QDate, so such
            // titles can share a result.
            const auto chave = std::make_tuple(st->field(kSaldoDiario).asDouble(), vencimento.toJulianDay(),
                                               ultima.toJulianDay(), achado->second.isento);
            auto saldo = saldos.find(chave);
            if (saldo == saldos.end()) {
                saldo = saldos.emplace(chave, calcula_saldo_atual_titulo(std::get<0>(chave), vencimento, ultima,
                                                                         achado->second.isento))
                            .first;
            }
            l[kSaldoDiario] = saldo->second;
            for (std::size_t k = 0; k < secoes.size(); ++k) {
                // k counts the ticked sections, not the entries of kSecoesDiario. With the first
                // and third ticked, column 17 is the flag of the third, and secoes[1] gives its
                // index 2.
                if (st->field(kColunasDiario + 1 + static_cast<int>(k)).asInteger() == 1) {
                    // The index of the line about to be stored, so this has to run before the
                    // push_back below.
                    porSecao[secoes[k]].push_back(linhas.size());
                }
            }
            linhas.push_back(std::move(l));
            clienteLinha.push_back(codigo);
        }
        // By name: within a day the customers by name, each keeping the order of the query.
        if (marcada(QStringLiteral("cbordem_alfabetica"))) {
            std::vector<std::pair<QString, qint64>> nomes;
            for (const auto& [codigo, c] : clientes) {
                nomes.emplace_back(c.nome.asString(), codigo);
            }
            // Pairs compare by name and then by code, so customers of the same name get positions
            // of their own and their lines do not mix.
            std::sort(nomes.begin(), nomes.end());
            for (std::size_t i = 0; i < nomes.size(); ++i) {
                clientes[nomes[i].second].posicao = static_cast<int>(i);
            }
            std::vector<std::pair<qint64, int>> ordem;
            ordem.reserve(linhas.size());
            for (std::size_t n = 0; n < linhas.size(); ++n) {
                // Day and name position are worked out once per line, which leaves the sort
                // comparing two numbers instead of converting dates and comparing text.
                ordem.emplace_back(linhas[n][kDataDiario].asDate().toJulianDay(), clientes[clienteLinha[n]].posicao);
            }
            for (std::vector<std::size_t>& secao : porSecao) {
                // Stability matters: lines of one customer on one day compare equal and have to
                // stay by cash desk, document, number and instalment, as the query delivered them.
                std::stable_sort(secao.begin(), secao.end(),
                                 [&ordem](std::size_t a, std::size_t b) { return ordem[a] < ordem[b]; });
            }
        }

        // Each section's count and sums, added as its lines go in, for the section's closing line.
        std::vector<std::size_t> somados;
        // Finds where each summed column sits in kCamposDiario. The present declaration gives 9,
        // 12, 13, 14, 10: the order of the report columns, with SALDO last, which the footer
        // relies on.
        for (const forms::ColunaRelatorio& c : declaracao().colunas) {
            if (c.soma) {
                for (std::size_t k = 0; k < std::size(kCamposDiario); ++k) {
                    if (c.campo == kCamposDiario[k].nome) {
                        somados.push_back(k);
                    }
                }
            }
        }
        // The window can filter more than once; sums of an earlier run would otherwise be added to
        // or printed.
        somas_.clear();
        db::ClientDataSet& t = tbtemp();
        // The fields are looked up once, as the loop below writes each of them for every line.
        std::vector<db::Field*> campos;
        for (int i = 0; i < t.fieldCount(); ++i) {
            campos.push_back(&t.field(i));
        }
        // Sections are written whole, one after the other. The report's group follows changes of
        // TIPO, so mixed sections would break into many small groups.
        for (int i : secoes) {
            const QString nome = QString::fromLatin1(kSecoesDiario[i].tipo);
            const db::Value tipo(nome);
            // Creates the entry even for a section without lines. The reference stays valid while
            // other sections are added, as a std::map does not move its elements.
            SomaSecao& soma = somas_[nome];
            soma.valores.assign(somados.size(), 0.0);
            for (std::size_t n : porSecao[i]) {
                t.append();
                campos[0]->setValue(tipo);
                const std::vector<db::Value>& v = linhas[n];
                for (std::size_t c = 0; c < v.size(); ++c) {
                    // Shifted by one because field 0 is TIPO.
                    campos[c + 1]->setValue(v[c]);
                }
                t.post();
                ++soma.parcelas;
                for (std::size_t k = 0; k < somados.size(); ++k) {
                    soma.valores[k] += v[somados[k]].asDouble();
                }
            }
        }
        t.first();
    }

    void ajusta_relatorio(report::Report& r) override {
        using namespace report;
        forms::colunas_duas_linhas(r);
        const double w = r.page.contentWidthPx();
        const Font negrito{QStringLiteral("Arial"), 8.25, true};
        r.element(QStringLiteral("resumo"), QStringLiteral("qrltotal_geral")).text =
            QStringLiteral("T.O.T.A.L.  G.E.R.A.L.  ==>");

        // The group name shared by the header and footer bands; a new value of TIPO closes one
        // section and opens the next.
        Group& g = r.addGroup(QStringLiteral("tipo"), QStringLiteral("TIPO"));
        Band& cab = r.addBand(BandKind::GroupHeader, QStringLiteral("grupo_tipo"), 16, &g);
        cab.add(Element::dataField(QStringLiteral("qrdtipo"), {0, 2, 400, 13}, QStringLiteral("TIPO"), negrito));

        // The section's count and sums, under the columns the summary sums.
        Band& rod = r.addBand(BandKind::GroupFooter, QStringLiteral("rodape_tipo"), 20, &g);
        rod.add(Element::line(QStringLiteral("qrlinha_tipo"), {0, 1}, {w, 1}));
        rod.add(Element::label(QStringLiteral("qrlparcelas_tipo"), {0, 4, 100, 13}, {}, negrito));
        std::vector<std::pair<QString, QString>> somas;  // element and mask, in the order of the sums
        // x follows the left edge of the columns and inicio ends at the leftmost summed one. Here
        // the seven columns before VALOR take 25 + 50 + 28 + 52 + 40 + 150 + 52 = 397.
        double x = 0;
        double inicio = w;
        for (const forms::ColunaRelatorio& c : declaracao().colunas) {
            if (c.soma) {
                const QString nome = QStringLiteral("qrttipo_") + QString::fromStdString(c.campo).toLower();
                rod.add(Element::label(nome, {x, 4, c.largura - 4, 13}, {}, negrito, c.alinhamento));
                somas.emplace_back(nome, c.mascara);
                inicio = std::min(inicio, x);
            }
            x += c.largura;
        }
        // Fills the room between the count, which ends at 100, and the first sum, less a gap of 4:
        // with inicio at 397 the width is 293 and the label ends at 393.
        rod.add(Element::label(QStringLiteral("qrldescricao_tipo"), {100, 4, inicio - 104, 13},
                               QStringLiteral("T.O.T.A.L.  ==>"), negrito, Align::Right));
        // somas is copied into the function because the local is gone when the report prints,
        // while this is kept as a pointer and the window has to outlive the report. at() throws
        // for a name without an entry, but filtra_dados made one for each TIPO it wrote.
        rod.beforePrint = [this, somas](Band& b, Context& c) {
            const QString tipo = c.text(QStringLiteral("TIPO"));
            const SomaSecao& soma = somas_.at(tipo);
            b.element(QStringLiteral("qrlparcelas_tipo")).text = QStringLiteral("%1 Parcelas").arg(soma.parcelas);
            b.element(QStringLiteral("qrldescricao_tipo")).text = tipo + QStringLiteral(" ==>");
            // Element k and value k belong together because both lists were built from the summed
            // columns in the same order.
            for (std::size_t k = 0; k < somas.size(); ++k) {
                b.element(somas[k].first).text = ui::formataNumero(soma.valores[k], somas[k].second);
            }
        };
    }

private:
    // What the title owes today: its open balance plus the late interest of the receivables' one
    // rule at the company's rate (none for a customer exempted from interest); 0 once settled.
    double calcula_saldo_atual_titulo(double saldo, const QDate& vencimento, const QDate& ultima_data_pagamento,
                                      bool isento_juros) const {
        // Exemption works by passing a rate of zero, so exempt customers go through the same rule
        // as the others. taxa_, carencia_ and hoje_ must be set before this is called.
        return calcula_juros_titulo(saldo, vencimento, ultima_data_pagamento, hoje_, isento_juros ? 0.0 : taxa_,
                                    carencia_)
            .saldo_atual;
    }

    struct SomaSecao {
        // Lines of the section, one per payment: an instalment paid in two parts counts twice.
        int parcelas = 0;
        std::vector<double> valores;  // the summed columns, in their order
    };

    double taxa_ = 0;
    int carencia_ = 0;
    QDate hoje_;
    std::map<QString, SomaSecao> somas_;  // by section name
};

}  // namespace

void registra_tela_relatorio_contas_receber_diario_detalhado() {
    registerScreen(kTelaDiarioDetalhado, kTituloDiarioDetalhado, [](QWidget* pai) -> std::unique_ptr<QDialog> {
        // The window is built when the screen is opened; registering it creates no widget.
        return std::make_unique<Tfrmrel_contas_receber_diario_detalhado>(pai);
    });
}

}  // namespace zx::bancario
