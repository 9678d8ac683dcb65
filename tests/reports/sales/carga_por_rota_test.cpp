// What each delivery route's load carries, through its window: billed receipts, invoice
// products and services and approved orders merged per route and product. The sales are written
// here; the expected lines, sums and counts are worked out from them and compared with the
// printout read back from the PDF of the preview.

#include "app/udm.h"
#include "forms/estado_consulta.h"
#include "platform/db/statement.h"
#include "relatorio_vendas_teste.h"

#include <QCheckBox>
#include <QDate>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zx::test {
namespace carga_por_rota_teste {

const QString kTela = QStringLiteral("frmrel_carga_por_rota");
const QString kSemDados =
    QStringLiteral("Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...");

// No route, no product: sorts before every code, as the report puts them.
constexpr int kNenhum = -1;

double arredonda(double v, int casas) {
    const double f = std::pow(10.0, casas);
    return std::round(v * f) / f;
}
QString quantidade(double v) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 3);
}

enum class Tipo { Cupom, Nota, Pedido };

struct Item {
    int produto;
    double quantidade;
    double total;
    const char* status = "Faturado";  // receipt items only
};

// A sale of any kind with what decides whether it counts; invoices carry services too.
struct Venda {
    Tipo tipo;
    int numero;
    int cliente;  // 0: none
    std::vector<Item> itens{};
    std::vector<Item> servicos{};
    const char* status = nullptr;  // nullptr: the kind's counted status
    const char* documento = "RV";  // receipts
    const char* natureza = "5.102";
    const char* entrada = "1";
    const char* produtor = "1";
    int empresa = 1;
    int vendedor = 21;
    QDate emissao = QDate(2025, 3, 10);
    bool conta = true;  // what the report must count
};

struct Rota {
    int codigo;
    QString descricao;
};
struct Produto {
    QString descricao;
    QString unidade;
};

// One printed line: route and product with their sums.
struct Linha {
    double quantidade = 0;
    double total = 0;
};
using Chave = std::pair<int, int>;  // route, product

class CargaPorRotaTest : public RelatorioVendasTest {
protected:
    void SetUp() override {
        RelatorioVendasTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // Billing; no billing.
        for (const auto& [codigo, faturamento] : {std::pair{"5.102", "2"}, std::pair{"5.949", "1"}}) {
            db::Statement st(banco(), "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, "
                                      "GERA_FATURAMENTO_OPERACIONAL) VALUES (1, :C, :C, :F)");
            st.param("C") = QString::fromLatin1(codigo);
            st.param("F") = QString::fromLatin1(faturamento);
            st.execute();
        }
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (99907, 'CIDADE NORTE', 'SP')");
        executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (99908, 'CIDADE SUL', 'PR')");
        executa("INSERT INTO CAD_RAMO_ATIVIDADE (CADASTRO, DESCRICAO) VALUES (9, 'MERCADOS')");
        executa("INSERT INTO CAD_RAMO_ATIVIDADE (CADASTRO, DESCRICAO) VALUES (10, 'PADARIAS')");
        // The codes and the descriptions sort the other way round.
        for (const auto& [codigo, r] : rotas) {
            executa("INSERT INTO CAD_ROTA (CADASTRO, DESCRICAO) VALUES (" + std::to_string(codigo) + ", '" +
                    r.descricao.toStdString() + "')");
        }
        for (const auto& [codigo, p] : produtos) {
            executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE) VALUES (1, " +
                    std::to_string(codigo) + ", '" + p.descricao.toStdString() + "', '" + p.unidade.toStdString() +
                    "')");
        }
        pessoa("21, 'ANA VENDEDORA', '2', NULL, NULL, NULL, NULL, NULL");
        pessoa("22, 'BETO VENDEDOR', '2', NULL, NULL, NULL, NULL, NULL");
        pessoa("24, 'VENDEDOR DE FORA', '2', 2, NULL, NULL, NULL, NULL");
        pessoa("25, 'SO CLIENTE', '1', NULL, '2', NULL, NULL, NULL");
        pessoa("31, 'CLIENTE LESTE', NULL, NULL, '2', 5, 99907, 9");
        pessoa("32, 'CLIENTE CENTRO', NULL, NULL, '2', 6, 99908, 10");
        pessoa("33, 'CLIENTE SEM ROTA', NULL, NULL, '2', NULL, 99907, 9");
        pessoa("34, 'OUTRO DO LESTE', NULL, NULL, '2', 5, 99908, 10");
    }
    void pessoa(const std::string& valores) {
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_VENDEDOR, VEN_EMPRESA, TIPO_CLIENTE, CLI_ROTA, CIDADE, "
                "CLI_RAMO_ATIVIDADE) VALUES (" + valores + ")");
    }

    // Runs the insert with every value it names.
    void insere(const std::string& sql, const std::vector<std::pair<const char*, db::Value>>& valores) {
        db::Statement st(banco(), sql);
        for (const auto& [nome, valor] : valores) {
            if (st.hasParam(nome)) {
                st.param(nome) = valor;
            }
        }
        st.execute();
    }
    void grava(const Venda& v) {
        const auto texto = [](const char* t) { return db::Value(QString::fromLatin1(t)); };
        const char* padrao = v.tipo == Tipo::Cupom ? "Faturado" : v.tipo == Tipo::Nota ? "Faturada" : "Aprovado";
        std::vector<std::pair<const char*, db::Value>> valores = {
            {"EMP", v.empresa}, {"NUM", v.numero}, {"EMI", v.emissao}, {"VEN", v.vendedor},
            {"STA", texto(v.status ? v.status : padrao)}, {"TD", texto(v.documento)}, {"NAT", texto(v.natureza)},
            {"ENT", texto(v.entrada)}, {"PRO", texto(v.produtor)}};
        if (v.cliente) {
            valores.emplace_back("CLI", v.cliente);
        }
        switch (v.tipo) {
        case Tipo::Cupom:
            insere(R"sql(INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, EMISSAO, CLIENTE, VENDEDOR, STATUS,
  TIPO_DOCUMENTO, NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO)
  VALUES (:EMP, '001', 2025, :NUM, :EMI, :CLI, :VEN, :STA, :TD, 'S', 'E', 'T'))sql",
                   valores);
            break;
        case Tipo::Nota:
            insere(R"sql(INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, EMISSAO, CLIENTE, VENDEDOR, STATUS,
  NATUREZA_OPERACAO_01, NOTA_FISCAL_ENTRADA, NOTA_FISCAL_PRODUTOR)
  VALUES (:EMP, 1, :NUM, :EMI, :CLI, :VEN, :STA, :NAT, :ENT, :PRO))sql",
                   valores);
            break;
        case Tipo::Pedido:
            insere(R"sql(INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, EMISSAO, CLIENTE, VENDEDOR, STATUS,
  EMISSAO_CRIPTOGRAFADO) VALUES (:EMP, :NUM, :EMI, :CLI, :VEN, :STA, 'X'))sql",
                   valores);
            break;
        }
        int seq = 0;
        const auto item = [&](const char* sql, const Item& i) {
            auto linha = valores;
            linha.insert(linha.end(), {{"SEQ", ++seq}, {"PRD", i.produto}, {"QTD", i.quantidade},
                                       {"VAL", i.quantidade == 0 ? 0.0 : i.total / i.quantidade},
                                       {"TIT", i.total}, {"STI", texto(i.status)}});
            insere(sql, linha);
        };
        for (const Item& i : v.itens) {
            item(v.tipo == Tipo::Cupom ? R"sql(INSERT INTO MOV_IT_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, SEQ, PRODUTO,
  QUANTIDADE, VALOR, TOTAL, STATUS) VALUES (:EMP, '001', 2025, :NUM, :SEQ, :PRD, :QTD, :VAL, :TIT, :STI))sql"
                 : v.tipo == Tipo::Nota ? R"sql(INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO,
  QUANTIDADE, VALOR, TOTAL) VALUES (:EMP, 1, :NUM, :SEQ, :PRD, :QTD, :VAL, :TIT))sql"
                                        : R"sql(INSERT INTO MOV_IT_PEDIDO_VENDA (EMPRESA, NUMERO, SEQ, PRODUTO, QUANTIDADE,
  VALOR, TOTAL, ITEM_CANCELADO, STATUS, DATA_INCLUSAO)
  VALUES (:EMP, :NUM, :SEQ, :PRD, :QTD, :VAL, :TIT, 'Não', 'Aprovado', :EMI))sql",
                 i);
        }
        for (const Item& i : v.servicos) {
            item(R"sql(INSERT INTO MOV_IT_NOTA_VENDA_SERVICO (EMPRESA, SERIE, NUMERO, SEQ, SERVICO, QUANTIDADE, VALOR,
  TOTAL) VALUES (:EMP, 1, :NUM, :SEQ, :PRD, :QTD, :VAL, :TIT))sql",
                 i);
        }
    }
    void grava(const std::vector<Venda>& vendas) {
        for (const Venda& v : vendas) {
            grava(v);
        }
    }

    int rotaDe(int cliente) const {
        const auto it = rotaCliente.find(cliente);
        return it == rotaCliente.end() ? kNenhum : it->second;
    }

    // The lines the report must print from the sales that count and pass `passa`: each source
    // (receipts, invoice products, invoice services, orders) summed per route and product, its
    // sums then added to the line rounded, as each addition is.
    std::map<Chave, Linha> espera(const std::vector<Venda>& vendas,
                                  const std::function<bool(const Venda&)>& passa = {}) const {
        std::map<Chave, Linha> linhas;
        const auto fonte = [&](Tipo tipo, bool servicos) {
            std::map<Chave, Linha> partes;
            for (const Venda& v : vendas) {
                if (v.tipo != tipo || !v.conta || (passa && !passa(v))) {
                    continue;
                }
                const int rota = rotaDe(v.cliente);
                const auto& itens = servicos ? v.servicos : v.itens;
                if (itens.empty() && tipo == Tipo::Pedido) {
                    partes[{rota, kNenhum}];  // an order without items: a line without product
                }
                for (const Item& i : itens) {
                    if (QLatin1String(i.status) != QLatin1String("Faturado")) {
                        continue;
                    }
                    Linha& p = partes[{rota, i.produto}];
                    p.quantidade += i.quantidade;
                    p.total += i.total;
                }
            }
            for (const auto& [chave, p] : partes) {
                Linha& l = linhas[chave];
                l.quantidade = arredonda(l.quantidade + p.quantidade, 3);
                l.total = arredonda(l.total + p.total, 2);
            }
        };
        fonte(Tipo::Cupom, false);
        fonte(Tipo::Nota, false);
        fonte(Tipo::Nota, true);
        fonte(Tipo::Pedido, false);
        return linhas;
    }

    QString descricaoRota(int rota) const { return rota == kNenhum ? QString() : rotas.at(rota).descricao; }

    // The printed lines in the report's order: per route, its header, its lines and its footer,
    // then the count and the general total.
    std::vector<QRegularExpression> impressao(const std::map<Chave, Linha>& linhas, bool numerica) const {
        // Key of the route and of the line in the chosen order; the empty one first either way.
        const auto ordemRota = [&](int rota) {
            return numerica ? QString::number(rota).rightJustified(6, u'0') : descricaoRota(rota);
        };
        const auto ordemProduto = [&](int produto) {
            return produto == kNenhum ? QString()
                   : numerica         ? QString::number(produto).rightJustified(6, u'0')
                                      : produtos.at(produto).descricao;
        };
        std::map<QString, std::map<QString, Chave>> ordem;
        for (const auto& [chave, l] : linhas) {
            const QString grupo = chave.first == kNenhum ? QString() : QStringLiteral("1") + ordemRota(chave.first);
            ordem[grupo][ordemProduto(chave.second)] = chave;
        }
        std::vector<QRegularExpression> esperado;
        double quantidadeGeral = 0;
        double totalGeral = 0;
        for (const auto& [k, grupo] : ordem) {
            const int r = grupo.begin()->second.first;
            esperado.push_back(r == kNenhum ? linha_impressa({QStringLiteral("Rota:")})
                                            : linha_impressa({QStringLiteral("Rota:"), QString::number(r), descricaoRota(r)}));
            double q = 0;
            double t = 0;
            for (const auto& [kp, chave] : grupo) {
                const Linha& l = linhas.at(chave);
                QStringList textos;
                if (chave.second != kNenhum) {
                    const Produto& p = produtos.at(chave.second);
                    textos << QString::number(chave.second) << p.descricao << p.unidade;
                }
                esperado.push_back(linha_impressa(textos + QStringList{quantidade(l.quantidade), reais(l.total)}));
                q += l.quantidade;
                t += l.total;
            }
            esperado.push_back(linha_impressa({descricaoRota(r) + QStringLiteral(" ==>"), quantidade(q), reais(t)}));
            quantidadeGeral += q;
            totalGeral += t;
        }
        // The count of lines stands on the general total's line, before it.
        esperado.push_back(linha_impressa({QString::number(linhas.size()), QStringLiteral("Registros"),
                                  QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), quantidade(quantidadeGeral),
                                  reais(totalGeral)}));
        return esperado;
    }

    // Every expected line found, each after the one before.
    static void confere(const QString& texto, const std::vector<QRegularExpression>& esperado) {
        qsizetype de = 0;
        for (const QRegularExpression& re : esperado) {
            const auto m = re.match(texto, de);
            ASSERT_TRUE(m.hasMatch()) << re.pattern().toStdString() << "\n" << texto.toStdString();
            de = m.capturedEnd() - 1;
        }
    }

    const std::map<int, Rota> rotas{{5, {5, QStringLiteral("ZONA LESTE")}}, {6, {6, QStringLiteral("CENTRO")}}};
    const std::map<int, Produto> produtos{{501, {QStringLiteral("TRIGO"), QStringLiteral("KG")}},
                                          {502, {QStringLiteral("ARROZ"), QStringLiteral("SC")}},
                                          {601, {QStringLiteral("FRETE"), QStringLiteral("SV")}}};
    const std::map<int, int> rotaCliente{{31, 5}, {32, 6}, {34, 5}};
};

// Every kind that counts and every kind that does not, for the merge and the printout.
std::vector<Venda> vendas() {
    return {
        // One product to one route's customers on a receipt, an invoice and an approved order;
        // thousandths the line rounds at each addition.
        {Tipo::Cupom, 1, 31, {{501, 2.0004, 10.004}, {502, 1, 7.5}}},
        {Tipo::Nota, 100, 34, {{501, 3.0004, 20.004}}, {}, "NFE Autorizada"},
        {Tipo::Pedido, 200, 31, {{501, 4.0004, 30.004}}},
        // A service under its code, and a product of the same code and sums on the same invoice.
        {Tipo::Nota, 101, 32, {{601, 1, 200}}, {{601, 1, 200}}},
        // An approved order without items.
        {Tipo::Pedido, 201, 32},
        // Without a route, and without a customer.
        {Tipo::Cupom, 2, 33, {{502, 5, 25}}},
        {Tipo::Cupom, 3, 0, {{502, 1, 5}, {501, 1, 6}}},
        {Tipo::Nota, 102, 33, {{502, 2, 11}}},
        // Left out.
        {Tipo::Cupom, 4, 31, {{501, 9, 90}}, {}, "Cancelado", "RV", "5.102", "1", "1", 1, 21, QDate(2025, 3, 10), false},
        {Tipo::Cupom, 5, 31, {{501, 9, 90}}, {}, nullptr, "CF", "5.102", "1", "1", 1, 21, QDate(2025, 3, 10), false},
        {Tipo::Cupom, 6, 31, {{501, 9, 90, "Cancelado"}}},
        {Tipo::Nota, 103, 31, {{501, 9, 90}}, {}, "Cancelada", "RV", "5.102", "1", "1", 1, 21, QDate(2025, 3, 10), false},
        {Tipo::Nota, 104, 31, {{501, 9, 90}}, {}, nullptr, "RV", "5.102", "2", "1", 1, 21, QDate(2025, 3, 10), false},
        {Tipo::Nota, 105, 31, {{501, 9, 90}}, {}, nullptr, "RV", "5.102", "1", "2", 1, 21, QDate(2025, 3, 10), false},
        {Tipo::Nota, 106, 31, {{501, 9, 90}}, {}, nullptr, "RV", "5.949", "1", "1", 1, 21, QDate(2025, 3, 10), false},
        {Tipo::Pedido, 202, 31, {{501, 9, 90}}, {}, "Pendente", "RV", "5.102", "1", "1", 1, 21, QDate(2025, 3, 10),
         false},
        {Tipo::Pedido, 203, 31, {{501, 9, 90}}, {}, nullptr, "RV", "5.102", "1", "1", 2, 21, QDate(2025, 3, 10), false},
    };
}

// The three kinds merge into one line per route and product, in the order the user chose; the
// routeless group comes first; what does not count adds nothing.
TEST_F(CargaPorRotaTest, MergesTheThreeKindsPerRouteAndProductInEitherOrder) {
    const std::vector<Venda> v = vendas();
    grava(v);
    const std::map<Chave, Linha> linhas = espera(v);
    // What the written sales must give, in the test's own words.
    ASSERT_EQ(linhas.at({5, 501}).quantidade, 9.0);
    ASSERT_EQ(linhas.at({5, 501}).total, 60.0);
    ASSERT_EQ(linhas.at({6, 601}).total, 400.0);
    ASSERT_EQ(linhas.count({6, kNenhum}), 1U);
    ASSERT_EQ(linhas.at({kNenhum, 502}).quantidade, 8.0);

    auto j = criaTela(kTela);
    Driver d(j.get());
    struct Caso {
        const char* ordem;
        bool numerica;
    };
    for (const Caso& c : {Caso{"cbordem_numerica", true}, Caso{"cbordem_alfabetica", false}}) {
        SCOPED_TRACE(c.ordem);
        d.clica(QStringLiteral("btnlimpar"));
        if (!d.controle<QCheckBox>(QLatin1String(c.ordem))->isChecked()) {
            d.clica(QLatin1String(c.ordem));
        }
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(texto.contains(QStringLiteral("Relatório da Carga por Rota"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Cadastro"), QStringLiteral("Descrição do Produto"),
                                          QStringLiteral("UN"), QStringLiteral("Quantidade"),
                                          QStringLiteral("Total")})));
        confere(texto, impressao(linhas, c.numerica));
        // Nothing of what is left out reaches a line.
        EXPECT_FALSE(texto.contains(QStringLiteral("90,00")));
    }
}

// Each filter keeps the sales it names in all three kinds; the filter band says what was typed.
TEST_F(CargaPorRotaTest, FiltersKeepTheirSalesAndShowWhatWasTyped) {
    std::vector<Venda> v = {
        {Tipo::Cupom, 1, 31, {{501, 1, 10}}},
        {Tipo::Nota, 100, 32, {{502, 2, 20}}, {}, nullptr, "RV", "5.102", "1", "1", 1, 22, QDate(2025, 3, 20)},
        {Tipo::Pedido, 200, 34, {{501, 4, 40}}, {}, nullptr, "RV", "5.102", "1", "1", 1, 22, QDate(2025, 3, 12)},
        {Tipo::Cupom, 2, 33, {{502, 8, 80}}, {}, nullptr, "RV", "5.102", "1", "1", 1, 21, QDate(2025, 3, 25)},
    };
    grava(v);
    const std::map<int, int> cidade{{31, 99907}, {32, 99908}, {33, 99907}, {34, 99908}};
    const std::map<int, int> ramo{{31, 9}, {32, 10}, {33, 9}, {34, 10}};
    struct Caso {
        const char* caixa;
        std::vector<std::pair<const char*, const char*>> digitados;
        QStringList banda;
        std::function<bool(const Venda&)> passa;
    };
    const std::vector<Caso> casos = {
        {"cbfiltrar_data_venda",
         {{"edtdata_venda_inicial", "11/03/2025"}, {"edtdata_venda_final", "20/03/2025"}},
         {QStringLiteral("Emissão ==>"), QStringLiteral("11/03/2025 à 20/03/2025")},
         [](const Venda& s) { return s.emissao >= QDate(2025, 3, 11) && s.emissao <= QDate(2025, 3, 20); }},
        {"cbfiltrar_vendedor",
         {{"edtvendedor", "22"}},
         {QStringLiteral("Vendedor ==>"), QStringLiteral("22"), QStringLiteral("- BETO VENDEDOR")},
         [](const Venda& s) { return s.vendedor == 22; }},
        {"cbfiltrar_rota",
         {{"edtrota", "5"}},
         {QStringLiteral("Rota ==>"), QStringLiteral("5"), QStringLiteral("- ZONA LESTE")},
         [this](const Venda& s) { return rotaDe(s.cliente) == 5; }},
        {"cbfiltrar_cidade",
         {{"edtcidade", "99907"}},
         {QStringLiteral("Cidade ==>"), QStringLiteral("99907"), QStringLiteral("- CIDADE NORTE")},
         [&](const Venda& s) { return cidade.at(s.cliente) == 99907; }},
        {"cbfiltrar_ramo_atividade",
         {{"edtramo_atividade", "10"}},
         {QStringLiteral("Ramo Atividade ==>"), QStringLiteral("10"), QStringLiteral("- PADARIAS")},
         [&](const Venda& s) { return ramo.at(s.cliente) == 10; }},
    };
    auto j = criaTela(kTela);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caixa);
        d.clica(QStringLiteral("btnlimpar"));
        d.clica(QLatin1String(c.caixa));
        for (const auto& [campo, valor] : c.digitados) {
            d.digita(QLatin1String(campo), QLatin1String(valor));
        }
        const std::map<Chave, Linha> linhas = espera(v, c.passa);
        ASSERT_FALSE(linhas.empty());
        ASSERT_LT(linhas.size(), espera(v).size());
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(texto.contains(linha_impressa(QStringList{QStringLiteral("Opções de Filtro ==>")} + c.banda)))
            << texto.toStdString();
        confere(texto, impressao(linhas, false));
    }
}

// The sellers the field accepts, the refusals of "Filtrar", the empty result and "Limpar".
TEST_F(CargaPorRotaTest, ChecksDefaultsAndTheEmptyResult) {
    grava({{Tipo::Pedido, 202, 31, {{501, 9, 90}}, {}, "Pendente"}});
    auto j = criaTela(kTela);
    Driver d(j.get());
    // "Limpar": no filter, "Alfabética", the focus on the first box; one order box at a time.
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_data_venda"));
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbordem_alfabetica"))->isChecked());
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbordem_numerica"))->isChecked());
    d.clica(QStringLiteral("cbordem_numerica"));
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbordem_alfabetica"))->isChecked());
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbordem_alfabetica"))->isChecked());
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbordem_numerica"))->isChecked());

    // A seller of another company is emptied silently; a person who does not sell is named.
    struct Vendedor {
        const char* codigo;
        QStringList mensagens;
        QString nome;
    };
    const Vendedor vendedores[] = {
        {"24", {}, QString()},
        {"25", {QStringLiteral("Atenção: SO CLIENTE não está configurado como Vendedor. Verifique...")}, QString()},
        {"21", {}, QStringLiteral("ANA VENDEDORA")},
    };
    d.clica(QStringLiteral("cbfiltrar_vendedor"));
    for (const Vendedor& v : vendedores) {
        SCOPED_TRACE(v.codigo);
        d.digita(QStringLiteral("edtvendedor"), QLatin1String(v.codigo));
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(mensagens(), v.mensagens);
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_vendedor")), v.nome);
        EXPECT_EQ(d.texto(QStringLiteral("edtvendedor")), v.nome.isEmpty() ? QString() : QLatin1String(v.codigo));
    }

    // Each ticked filter left empty stops "Filtrar" on its field.
    struct Recusa {
        const char* caixa;
        const char* campo;
        const char* mensagem;
    };
    const Recusa recusas[] = {
        {"cbfiltrar_data_venda", "edtdata_venda_inicial", "Data Inicial não Informado ou Inválido. Verifique..."},
        {"cbfiltrar_vendedor", "edtvendedor", "Vendedor não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_rota", "edtrota", "Rota do Cliente não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_cidade", "edtcidade", "Cidade do Cliente não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_ramo_atividade", "edtramo_atividade",
         "Ramo de Atividade do Cliente não Informado. Preencha o Campo para Continuar..."},
    };
    for (const Recusa& r : recusas) {
        SCOPED_TRACE(r.caixa);
        d.clica(QStringLiteral("btnlimpar"));
        d.clica(QLatin1String(r.caixa));
        EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(r.mensagem)});
        EXPECT_EQ(d.focado(), QLatin1String(r.campo));
    }

    // Only a pending order: nothing to print.
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_TRUE(comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); }).isEmpty());
    EXPECT_EQ(mensagens(), QStringList{kSemDados});
}

// Each code field's lookup (F4 or its button) brings back the code with its description, the
// seller's listing sellers only; F3 opens the registration.
TEST_F(CargaPorRotaTest, CodeFieldsOpenTheirLookupsAndRegistrations) {
    struct Caso {
        const char* chave;
        const char* tela;  // frmcons_<tela>, frmcad_<tela>
        int codigo;
        const char* descricao;
        const char* campo_descricao;
    };
    const Caso casos[] = {
        {"vendedor", "pessoa", 22, "BETO VENDEDOR", "edtnome_vendedor"},
        {"rota", "rota", 6, "CENTRO", "edtdescricao_rota"},
        {"cidade", "cidade", 99908, "CIDADE SUL", "edtnome_cidade"},
        {"ramo_atividade", "ramo_atividade", 9, "MERCADOS", "edtdescricao_ramo_atividade"},
    };
    auto j = criaTela(kTela);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        const QString chave = QLatin1String(c.chave);
        const QString campo = QStringLiteral("edt") + chave;
        d.clica(QStringLiteral("btnlimpar"));
        d.clica(QStringLiteral("cbfiltrar_") + chave);
        consulta_clientes = consulta_vendedores = true;
        TelaSubstituta consulta(QStringLiteral("frmcons_") + QLatin1String(c.tela), c.codigo);
        d.foca(campo);
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(d.texto(campo), QString::number(c.codigo));
        EXPECT_EQ(d.texto(QLatin1String(c.campo_descricao)), QLatin1String(c.descricao));
        if (chave == QLatin1String("vendedor")) {
            EXPECT_TRUE(consulta_vendedores);
            EXPECT_FALSE(consulta_clientes);
        }
        d.clica(QStringLiteral("sb") + chave);
        EXPECT_EQ(consulta.aberturas, 2);
        TelaSubstituta cadastro(QStringLiteral("frmcad_") + QLatin1String(c.tela));
        d.foca(campo);
        d.tecla(Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
        EXPECT_TRUE(mensagens().isEmpty());
    }
}

}  // namespace carga_por_rota_teste
}  // namespace zx::test
