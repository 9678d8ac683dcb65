// The purchase invoices of a period, summed per invoice and nature and item by item: purchases
// and services valued from their items, freight and energy bills from their header, the billing
// split, the shared-out taxes and amounts, the ICMS layouts, the supplier grouping, the account
// range and the statuses; the detailed preview's send action to the SMTP sink on loopback. The
// invoices are written here as the invoice window stores them; every expected figure is worked
// out from those rows and compared with the printout read back from the preview's PDF.

#include "common/envio_email.h"
#include "common/arquivos_processos.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "platform/net/conta_email_teste.h"
#include "platform/net/servidor_smtp_teste.h"
#include "platform/report/report_fixtures.h"
#include "relatorio_compras_estoque_teste.h"
#include "support/scripted_messages.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <tuple>
#include <map>
#include <string>
#include <vector>

namespace zx::test {
namespace nota_fiscal_compra_teste {

const QString kResumido = QStringLiteral("frmrel_nota_fiscal_compra_resumido");
const QString kDetalhado = QStringLiteral("frmrel_nota_fiscal_compra_detalhado");
const QString kSemDados =
    QStringLiteral("Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...");

QString quantidade(double v) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 3);
}

struct Natureza {
    const char* codigo;
    const char* fatura;   // GERA_FATURAMENTO_OPERACIONAL
    const char* estoque;  // MOVIMENTA_ESTOQUE
};
const Natureza kNaturezas[] = {
    {"1.102.00", "2", "2"},  // a purchase for resale
    {"1.949.00", "1", "1"},  // another entry
    {"1.353.00", "2", "1"},  // freight
};
bool fatura(const QString& natureza) {
    for (const Natureza& n : kNaturezas) {
        if (natureza == QLatin1String(n.codigo)) {
            return QLatin1String(n.fatura) == QLatin1String("2");
        }
    }
    return false;
}

struct Item {
    int produto;
    const char* descricao;
    const char* natureza;
    double quantidade;
    double valor;
    double ipi = 0;
    double frete = 0;  // the per-unit shares the invoice window stores
    double despesa = 0;
    double desconto = 0;
};

struct Nota {
    int numero;
    int fornecedor;
    const char* tipo;
    const char* status;
    const char* natureza;
    QDate recebimento;
    const char* plano;
    double total_nota;
    double total_produto;
    double base_icms = 0;
    double valor_icms = 0;
    double st = 0;
    double ipi = 0;
    double frete = 0;
    double despesa = 0;
    double desconto = 0;
    std::vector<Item> itens{};
};

bool cabecalho(const Nota& n) {
    return QLatin1String(n.tipo) != QLatin1String("Compra") && QLatin1String(n.tipo) != QLatin1String("Serviço");
}

const QDate kMarco(2025, 3, 10);
const std::vector<Nota> kNotas = {
    // Items of a billing and a non-billing nature, with the shares each item keeps.
    {1, 100, "Compra", "Lançada", "1.102.00", kMarco, "01.01.01.01.001", 257.5, 250, 250, 30, 0, 0, 10, 5, 2.5,
     {{10, "PARAFUSO", "1.102.00", 2, 100, 0, 1, 0.5, 0.25}, {11, "ARRUELA", "1.949.00", 1, 50}}},
    // A freight bill of 500,00 with freight, expenses and discount, two item rows.
    {2, 200, "Conhecimento de Frete", "Lançada", "1.353.00", kMarco.addDays(1), "01.01.01.01.001", 500, 0, 0, 0, 0,
     0, 20, 5, 10, {{10, "PARAFUSO", "1.353.00", 1, 0}, {11, "ARRUELA", "1.353.00", 1, 0}}},
    // ST 30,00 and IPI 20,00 over 1.000,00 of products: the billing line of 400,00 carries 20,00.
    {3, 100, "Compra", "Lançada", "1.102.00", kMarco.addDays(2), "01.99.99.99.999", 1050, 1000, 1000, 120, 30, 20, 0,
     0, 0, {{10, "PARAFUSO", "1.102.00", 4, 100, 20}, {11, "ARRUELA", "1.949.00", 1, 600}}},
    // No product value on the header: nothing shared out, though it has freight.
    {4, 200, "Compra", "Pendente", "1.102.00", kMarco.addDays(3), "02.01.01.01.001", 80, 0, 0, 0, 10, 0, 7, 0, 0,
     {{11, "ARRUELA", "1.102.00", 1, 80}}},
    // An energy bill without items.
    {5, 100, "Energia Elétrica", "Cancelada", "1.949.00", kMarco.addDays(4), nullptr, 120, 0},
    // Outside the period.
    {6, 100, "Compra", "Lançada", "1.102.00", QDate(2025, 5, 2), "01.01.01.01.001", 70, 70, 0, 0, 0, 0, 0, 0, 0,
     {{10, "PARAFUSO", "1.102.00", 1, 70}}},
};

const char* nome_fornecedor(int codigo) {
    return codigo == 100 ? "ALFA FORNECEDORA" : "BETA DISTRIBUIDORA";
}

// A summary line: one invoice and nature.
struct Linha {
    int numero;
    QString natureza;
    double quantidade = 0;
    double compras = 0;
    double outras = 0;
    double total_nota = 0;
    double base_icms = 0;
    double valor_icms = 0;
    // The value columns the lines of an invoice are ordered by, then the nature.
    double tp = 0;
    double outras_base = 0;
};

double centavos(double v) {
    return std::round(v * 100) / 100;
}

// The summary's lines of the invoices `conta` takes, by the item's nature or the header's.
// With `item`, only the items it takes (a nature typed under "CFOP dos itens": a bill valued from
// its header then counts only when one of its items matches).
std::vector<Linha> linhas_resumo(const std::function<bool(const Nota&)>& conta, bool cfop_itens, bool icms,
                                 const std::function<bool(const Item&)>& item = nullptr) {
    std::vector<Linha> linhas;
    for (const Nota& n : kNotas) {
        if (!conta(n) ||
            (item && std::none_of(n.itens.begin(), n.itens.end(), [&](const Item& i) { return item(i); }))) {
            continue;
        }
        struct Soma {
            double tp = 0, qt = 0, frete = 0, despesa = 0, desconto = 0, ipi = 0;
            bool fatura = false;
        };
        std::map<std::pair<QString, bool>, Soma> grupos;
        if (cabecalho(n)) {
            Soma& s = grupos[{QString::fromLatin1(n.natureza), fatura(QString::fromLatin1(n.natureza))}];
            s.tp = n.total_nota;
            s.frete = n.frete;
            s.despesa = n.despesa;
            s.desconto = n.desconto;
            s.ipi = n.ipi;
            s.fatura = fatura(QString::fromLatin1(n.natureza));
            for (const Item& i : n.itens) {
                s.qt += item && !item(i) ? 0 : i.quantidade;
            }
        } else {
            for (const Item& i : n.itens) {
                if (item && !item(i)) {
                    continue;
                }
                const QString nat = QString::fromLatin1(cfop_itens ? i.natureza : n.natureza);
                const bool f = fatura(QString::fromLatin1(i.natureza));
                Soma& s = grupos[{nat, icms ? false : f}];
                s.fatura = f;
                s.tp += i.valor * i.quantidade;
                s.qt += i.quantidade;
                s.frete += i.frete * i.quantidade;
                s.despesa += i.despesa * i.quantidade;
                s.desconto += i.desconto * i.quantidade;
                s.ipi += i.ipi;
            }
        }
        bool primeira = true;
        const std::size_t inicio = linhas.size();
        for (const auto& [chave, s] : grupos) {
            Linha l;
            l.tp = s.fatura ? s.tp : 0;
            l.outras_base = s.fatura ? 0 : s.tp;
            l.numero = n.numero;
            l.natureza = chave.first;
            l.quantidade = s.qt;
            // Every line carries its share of the header's ST and the line's IPI, billing or not.
            const double tp_linha = s.tp;
            // The items' IPI is their own; a bill's is its header's, shared out.
            const double ipi = cabecalho(n) ? s.ipi / n.total_produto * tp_linha : s.ipi;
            const double imposto = n.total_produto > 0 ? n.st / n.total_produto * tp_linha + ipi : 0;
            const double valor = s.frete + s.despesa - s.desconto + imposto;
            if (icms) {
                l.total_nota = centavos(s.tp + valor);
                l.base_icms = primeira ? n.base_icms : 0;
                l.valor_icms = primeira ? n.valor_icms : 0;
            } else if (s.fatura) {
                l.compras = centavos(s.tp + valor);
            } else {
                l.outras = centavos(s.tp + valor);
            }
            primeira = false;
            linhas.push_back(l);
        }
        if (!icms) {
            std::stable_sort(linhas.begin() + static_cast<std::ptrdiff_t>(inicio), linhas.end(),
                             [](const Linha& a, const Linha& b) {
                                 return std::tie(a.tp, a.outras_base, a.natureza) <
                                        std::tie(b.tp, b.outras_base, b.natureza);
                             });
        }
    }
    return linhas;
}

bool em_marco(const Nota& n) {
    return n.recebimento.month() == 3;
}
bool lancada_em_marco(const Nota& n) {
    return em_marco(n) && QLatin1String(n.status) == QLatin1String("Lançada");
}

class NotaFiscalCompraRelatorioTest : public RelatorioComprasEstoqueTest {
protected:
    void SetUp() override {
        RelatorioComprasEstoqueTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        for (int f : {100, 200}) {
            executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (" + std::to_string(f) + ", '" +
                    nome_fornecedor(f) + "', '2')");
        }
        for (const Natureza& n : kNaturezas) {
            executa(std::string("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, "
                                "GERA_FATURAMENTO_OPERACIONAL, MOVIMENTA_ESTOQUE) VALUES (1, '") +
                    n.codigo + "', 'NATUREZA " + n.codigo + "', '" + n.fatura + "', '" + n.estoque + "')");
        }
        executa("INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO) VALUES (1, '01.  .  .  .   ', "
                "'COMPRAS', 'Sintético')");
        for (const char* conta : {"01.01.01.01.001", "01.99.99.99.999", "02.01.01.01.001"}) {
            executa(std::string("INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO) VALUES (1, '") +
                    conta + "', 'CONTA " + conta + "', 'Analítico')");
        }
        executa("INSERT INTO CAD_LINHA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, 'FIXACAO')");
        for (const auto& [codigo, descricao] : {std::pair{10, "PARAFUSO"}, std::pair{11, "ARRUELA"}}) {
            executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE, LINHA_PRODUTO, CONTROLA_ESTOQUE) "
                    "VALUES (1, " +
                    std::to_string(codigo) + ", '" + descricao + "', 'UN', " + (codigo == 11 ? "5" : "NULL") +
                    ", '1')");
        }
        for (const Nota& n : kNotas) {
            grava(n);
        }
    }

    void grava(const Nota& n) {
        db::Statement st(banco(), R"sql(INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL,
            SERIE_NOTA_FISCAL, EMISSAO, RECEBIMENTO, FORNECEDOR, NATUREZA_OPERACAO, PLANO_CONTAS, TIPO_NOTA_FISCAL,
            STATUS, TOTAL_NOTA, TOTAL_PRODUTO, BASE_ICMS, VALOR_ICMS, VALOR_SUBSTITUICAO_TRIBUTARIA, VALOR_IPI,
            VALOR_FRETE, VALOR_DESPESA, VALOR_DESCONTO_NOTA_FISCAL) VALUES (1, :N, :NF, '1', :E, :R, :F, :NAT, :PC,
            :T, :S, :TN, :TP, :B, :VI, :ST, :IPI, :FR, :DE, :DC))sql");
        st.param("N") = n.numero;
        st.param("NF") = 5000 + n.numero;
        st.param("E") = n.recebimento.addDays(-1);
        st.param("R") = n.recebimento;
        st.param("F") = n.fornecedor;
        st.param("NAT") = QString::fromLatin1(n.natureza);
        st.param("PC") = n.plano ? db::Value(QString::fromLatin1(n.plano)) : db::Value();
        st.param("T") = QString::fromUtf8(n.tipo);
        st.param("S") = QString::fromUtf8(n.status);
        st.param("TN") = n.total_nota;
        st.param("TP") = n.total_produto;
        st.param("B") = n.base_icms;
        st.param("VI") = n.valor_icms;
        st.param("ST") = n.st;
        st.param("IPI") = n.ipi;
        st.param("FR") = n.frete;
        st.param("DE") = n.despesa;
        st.param("DC") = n.desconto;
        st.execute();
        int seq = 0;
        for (const Item& i : n.itens) {
            // Items stay pending so that no stock trigger acts on them.
            db::Statement it(banco(), R"sql(INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, STATUS,
                PRODUTO, DESCRICAO_PRODUTO, UNIDADE_PRODUTO, NATUREZA_OPERACAO, QUANTIDADE, VALOR, TOTAL, VALOR_IPI,
                VALOR_SUBSTITUICAO_TRIBUTARIA, VALOR_FRETE_RATEADO, VALOR_DESPESA_RATEADO,
                VALOR_DESCONTO_NOTA_RATEADO) VALUES (1, :N, :S, 'Pendente', :P, :D, 'UN', :NAT, :Q, :V, :T, :IPI, 0,
                :FR, :DE, :DC))sql");
            it.param("N") = n.numero;
            it.param("S") = ++seq;
            it.param("P") = i.produto;
            it.param("D") = QString::fromLatin1(i.descricao);
            it.param("NAT") = QString::fromLatin1(i.natureza);
            it.param("Q") = i.quantidade;
            it.param("V") = i.valor;
            it.param("T") = i.valor * i.quantidade;
            it.param("IPI") = i.ipi;
            it.param("FR") = i.frete;
            it.param("DE") = i.despesa;
            it.param("DC") = i.desconto;
            it.execute();
        }
    }

    static void marco(Driver& d) {
        d.clica(QStringLiteral("cbfiltrar_data_recebimento"));
        d.digita(QStringLiteral("edtdata_recebimento_inicial"), QStringLiteral("01/03/2025"));
        d.digita(QStringLiteral("edtdata_recebimento_final"), QStringLiteral("31/03/2025"));
    }

    // Each line in order (the invoice's number, its nature and figures), then the count and the
    // grand total as the sums of the lines.
    static void confereResumo(const QString& texto, const std::vector<Linha>& linhas, bool icms) {
        qsizetype anterior = -1;
        Linha soma;
        for (const Linha& l : linhas) {
            const QStringList campos =
                icms ? QStringList{QString::number(5000 + l.numero), QStringLiteral("1"), l.natureza,
                                   reais(l.base_icms), reais(l.valor_icms), reais(l.total_nota)}
                     : QStringList{QString::number(5000 + l.numero), QStringLiteral("1"), l.natureza,
                                   quantidade(l.quantidade), reais(l.compras), reais(l.outras)};
            const auto achado = linha_impressa(campos, true).match(texto, anterior + 1);
            EXPECT_TRUE(achado.hasMatch()) << campos.join(u' ').toStdString() << "\n" << texto.toStdString();
            if (achado.hasMatch()) {
                anterior = achado.capturedStart();
            }
            soma.quantidade += l.quantidade;
            soma.compras += l.compras;
            soma.outras += l.outras;
            soma.total_nota += l.total_nota;
            soma.base_icms += l.base_icms;
            soma.valor_icms += l.valor_icms;
        }
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("%1 Notas Fiscais").arg(linhas.size())})))
            << texto.toStdString();
        const QStringList total = icms ? QStringList{QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"), reais(soma.base_icms),
                                                     reais(soma.valor_icms), reais(soma.total_nota)}
                                       : QStringList{QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"),
                                                     quantidade(soma.quantidade), reais(soma.compras),
                                                     reais(soma.outras)};
        EXPECT_TRUE(texto.contains(linha_impressa(total, true))) << total.join(u' ').toStdString() << "\n"
                                                                  << texto.toStdString();
    }
};

// A purchase typed as the window stores it (70 units for 347,28 keep a unit value of 4,961)
// prints what was typed under its nature's column, and a line whose nature carries no billing
// flag prints its value and its taxes under "Outras": the totals are the sums of those lines.
TEST_F(NotaFiscalCompraRelatorioTest, SummaryLinesCarryTheTypedValuesAndNoNatureLosesThem) {
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (300, 'GAMA COMERCIAL', '2')");
    executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, '1.556.00', 'USO E CONSUMO')");
    executa("INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, EMISSAO, "
            "RECEBIMENTO, FORNECEDOR, NATUREZA_OPERACAO, TIPO_NOTA_FISCAL, STATUS, TOTAL_NOTA, TOTAL_PRODUTO, "
            "VALOR_IPI) VALUES (1, 7, 5007, '1', '2025-03-20', '2025-03-21', 300, '1.102.00', 'Compra', 'Lançada', "
            "457.28, 447.28, 10)");
    const char* const itens[] = {
        "(1, 7, 1, 'Pendente', 10, 'PARAFUSO', 'UN', '1.102.00', 70, 4.961, 347.28, 0, 0)",
        "(1, 7, 2, 'Pendente', 11, 'ARRUELA', 'UN', '1.556.00', 4, 24, 96, 10, 4)",
    };
    for (const char* i : itens) {
        executa(std::string("INSERT INTO MOV_IT_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, SEQ, STATUS, PRODUTO, "
                            "DESCRICAO_PRODUTO, UNIDADE_PRODUTO, NATUREZA_OPERACAO, QUANTIDADE, VALOR, TOTAL, VALOR_IPI, "
                            "VALOR_DESCONTO) VALUES ") +
                i);
    }
    auto j = criaTela(kResumido);
    Driver d(j.get());
    d.clica(QStringLiteral("cbfiltrar_fornecedor"));
    d.digita(QStringLiteral("edtfornecedor"), QStringLiteral("300"));
    d.foca(QStringLiteral("btnfiltrar"));
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(mensagens().isEmpty());
    // 96,00 and its own discount of 4,00 are 100,00 of products, with its own IPI of 10,00.
    Linha compra{7, QStringLiteral("1.102.00"), 70};
    compra.compras = 347.28;
    Linha outra{7, QStringLiteral("1.556.00"), 4};
    outra.outras = 110;
    // An invoice's lines go by their value columns: the one with no purchase value first.
    confereResumo(texto, {outra, compra}, false);
}

// The lines of a case, by the invoices it takes and its layout; "Limpar" between the cases.
TEST_F(NotaFiscalCompraRelatorioTest, SummaryLinesSplitBillingAndCarryTheirShares) {
    const auto todas_marco = [](const Nota& n) { return em_marco(n); };
    const auto conta_01 = [](const Nota& n) { return n.plano && QByteArray(n.plano).startsWith("01."); };
    struct Caso {
        const char* nome;
        std::vector<const char*> cliques;
        std::function<bool(const Nota&)> conta;
        bool cfop_itens;
        bool icms;
        const char* marcas;
        std::vector<int> ordem;  // the invoices in print order
    };
    const Caso casos[] = {
        {"launched only", {}, lancada_em_marco, true, false, " ( X ) Lançadas (   ) Pendentes (   ) Canceladas ",
         {1, 3, 2}},
        {"no status box", {"cblistar_nota_fiscal_lancada"}, todas_marco, true, false,
         " ( X ) Lançadas ( X ) Pendentes ( X ) Canceladas ", {1, 3, 5, 2, 4}},
        {"header nature", {"cblistar_cfop_corpo"}, lancada_em_marco, false, false,
         " ( X ) Lançadas (   ) Pendentes (   ) Canceladas ", {1, 3, 2}},
        // Two natures of invoice 1 and 3: their ICMS once, on the first line.
        {"ICMS values", {"cblistar_valores_icms"}, lancada_em_marco, true, true,
         " ( X ) Lançadas (   ) Pendentes (   ) Canceladas ", {1, 3, 2}},
        {"ICMS values by supplier", {"cblistar_valores_icms", "cbagrupar_fornecedor"}, lancada_em_marco, true, true,
         " ( X ) Lançadas (   ) Pendentes (   ) Canceladas ", {1, 3, 2}},
        {"numerical order", {"cbordem_numerica"}, lancada_em_marco, true, false,
         " ( X ) Lançadas (   ) Pendentes (   ) Canceladas ", {1, 2, 3}},
    };
    auto j = criaTela(kResumido);
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("cblistar_cfop_itens")), QStringLiteral("2"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        d.clica(QStringLiteral("btnlimpar"));
        if (d.texto(QStringLiteral("cblistar_valores_icms")) == QStringLiteral("2")) {
            d.clica(QStringLiteral("cblistar_valores_icms"));
        }
        marco(d);
        for (const char* clique : c.cliques) {
            d.clica(QString::fromLatin1(clique));
        }
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(texto.contains(QStringLiteral("Relatório das Notas Fiscais de Compra Resumido")));
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Notas Fiscais ==>"), QString::fromUtf8(c.marcas)},
                                                  true)))
            << texto.toStdString();
        const std::vector<Linha> todas = linhas_resumo(c.conta, c.cfop_itens, c.icms);
        std::vector<Linha> ordenadas;
        for (int n : c.ordem) {
            for (const Linha& l : todas) {
                if (l.numero == n) {
                    ordenadas.push_back(l);
                }
            }
        }
        ASSERT_EQ(ordenadas.size(), todas.size());
        confereResumo(texto, ordenadas, c.icms);
    }
    // The figures the description names, from the rows: 515,00 for the freight bill, 32,00 of
    // taxes on the 400,00 line (12,00 of ST and its own 20,00 of IPI) and 18,00 of ST on the
    // other 600,00 (the invoice's 1.050,00 whole), 80,00 without shares when there is no
    // product value.
    const std::vector<Linha> todas = linhas_resumo(todas_marco, true, false);
    const auto de = [&](int n, bool compras) {
        for (const Linha& l : todas) {
            if (l.numero == n && (compras ? l.compras : l.outras) != 0) {
                return compras ? l.compras : l.outras;
            }
        }
        return 0.0;
    };
    EXPECT_DOUBLE_EQ(de(2, true), 515);
    EXPECT_DOUBLE_EQ(de(3, true), 432);
    EXPECT_DOUBLE_EQ(de(3, false), 618);
    EXPECT_DOUBLE_EQ(de(4, true), 80);
    EXPECT_DOUBLE_EQ(de(5, false), 120);

    // A nature typed under "CFOP dos itens" is the items' in both halves: the freight bill's items
    // are of another nature and the energy bill has none.
    d.clica(QStringLiteral("btnlimpar"));
    marco(d);
    d.clica(QStringLiteral("cbfiltrar_natureza_operacao"));
    d.digita(QStringLiteral("edtnatureza_operacao"), QStringLiteral("1.949.00"));
    d.foca(QStringLiteral("btnfiltrar"));
    {
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_TRUE(texto.contains(linha_impressa(
            {QStringLiteral("Natureza Operação ==>"), QStringLiteral("1.949.00 - NATUREZA 1.949.00")}, true)))
            << texto.toStdString();
        const auto outra = [](const Item& i) { return QLatin1String(i.natureza) == QLatin1String("1.949.00"); };
        confereResumo(texto, linhas_resumo(lancada_em_marco, true, false, outra), false);
    }

    // The synthetic account "01" takes everything under it: 01.01... and 01.99.99.99.999.
    d.clica(QStringLiteral("btnlimpar"));
    d.clica(QStringLiteral("cblistar_nota_fiscal_lancada"));
    d.clica(QStringLiteral("cbfiltrar_plano_contas"));
    d.digita(QStringLiteral("edtplano_contas"), QStringLiteral("01"));
    d.foca(QStringLiteral("btnfiltrar"));
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(mensagens().isEmpty());
    std::vector<Linha> plano = linhas_resumo(conta_01, true, false);
    std::vector<Linha> ordem;
    for (int n : {1, 3, 6, 2}) {
        for (const Linha& l : plano) {
            if (l.numero == n) {
                ordem.push_back(l);
            }
        }
    }
    confereResumo(texto, ordem, false);
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Plano Contas ==>"), QStringLiteral("01. . . . - COMPRAS")}, true)))
        << texto.toStdString();
}

// Grouped by supplier: each group's lines and sums, and the grand sums of the groups.
TEST_F(NotaFiscalCompraRelatorioTest, SupplierGroupsSumTheirLinesAndTheGrandTotalSumsTheGroups) {
    auto j = criaTela(kResumido);
    Driver d(j.get());
    d.clica(QStringLiteral("cblistar_nota_fiscal_lancada"));
    marco(d);
    d.clica(QStringLiteral("cbagrupar_fornecedor"));
    EXPECT_EQ(d.texto(QStringLiteral("cbagrupar_nenhum")), QStringLiteral("1"));
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(mensagens().isEmpty());
    const std::vector<Linha> todas = linhas_resumo([](const Nota& n) { return em_marco(n); }, true, false);
    double compras = 0;
    double outras = 0;
    qsizetype anterior = -1;
    for (int f : {100, 200}) {
        Linha grupo;
        int quantas = 0;
        for (const Linha& l : todas) {
            for (const Nota& n : kNotas) {
                if (n.numero == l.numero && n.fornecedor == f) {
                    grupo.quantidade += l.quantidade;
                    grupo.compras += l.compras;
                    grupo.outras += l.outras;
                    ++quantas;
                }
            }
        }
        const auto achado =
            linha_impressa({QStringLiteral("%1 Notas Fiscais").arg(quantas),
                            QString::fromLatin1(nome_fornecedor(f)) + QStringLiteral(" ==>"), quantidade(grupo.quantidade),
                            reais(grupo.compras), reais(grupo.outras)},
                           true)
                .match(texto, anterior + 1);
        EXPECT_TRUE(achado.hasMatch()) << f << "\n" << texto.toStdString();
        anterior = achado.capturedStart();
        compras += grupo.compras;
        outras += grupo.outras;
    }
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("%1 Notas Fiscais").arg(todas.size())})));
    double quantidade_total = 0;
    for (const Linha& l : todas) {
        quantidade_total += l.quantidade;
    }
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("T.O.T.A.L.  G.E.R.A.L. ==>"),
                                               quantidade(quantidade_total), reais(compras), reais(outras)},
                                              true)))
        << texto.toStdString();
}

// An item line of the detailed report and the shares it takes of its invoice's expenses,
// discount and freight.
struct LinhaItem {
    int numero;
    QString descricao;  // empty: a bill without items
    double quantidade = 0;
    double valor = 0;
    double compras = 0;
    double outras = 0;
    double despesa = 0;
    double desconto = 0;
    double frete = 0;
};

// The item lines of an invoice in print order (nature, description): a bill valued from its
// header carries its amount on its first row only.
std::vector<LinhaItem> itens_detalhado(const Nota& n, const std::function<bool(const Item&)>& item_conta) {
    std::vector<LinhaItem> linhas;
    if (n.itens.empty()) {
        LinhaItem l{n.numero, {}};
        (fatura(QString::fromLatin1(n.natureza)) ? l.compras : l.outras) = n.total_nota + n.st + n.ipi;
        linhas.push_back(l);
        return linhas;
    }
    std::vector<Item> itens;
    for (const Item& i : n.itens) {
        if (cabecalho(n) || item_conta(i)) {
            itens.push_back(i);
        }
    }
    std::stable_sort(itens.begin(), itens.end(), [](const Item& a, const Item& b) {
        return std::tie(a.natureza, a.descricao) < std::tie(b.natureza, b.descricao);
    });
    bool primeira = true;
    for (const Item& i : itens) {
        LinhaItem l{n.numero, QString::fromLatin1(i.descricao), i.quantidade, i.valor};
        if (cabecalho(n)) {
            if (primeira) {
                (fatura(QString::fromLatin1(n.natureza)) ? l.compras : l.outras) = n.total_nota + n.st + n.ipi;
            }
        } else {
            (fatura(QString::fromLatin1(i.natureza)) ? l.compras : l.outras) = i.valor * i.quantidade + i.ipi;
        }
        if (n.total_produto > 0) {
            const double base = i.valor * i.quantidade;
            l.despesa = n.despesa / n.total_produto * base;
            l.desconto = n.desconto / n.total_produto * base;
            l.frete = n.frete / n.total_produto * base;
        }
        primeira = false;
        linhas.push_back(l);
    }
    return linhas;
}

// Each invoice in the order given: its header, its item lines, "Totais ==>" with its sums and
// shares; then both summary lines.
void confereDetalhado(const QString& texto, const std::vector<int>& ordem,
                      const std::function<bool(const Item&)>& item_conta = [](const Item&) { return true; }) {
    qsizetype anterior = -1;
    const auto segue = [&](const QStringList& campos) {
        const auto achado = linha_impressa(campos, true).match(texto, anterior + 1);
        EXPECT_TRUE(achado.hasMatch()) << campos.join(u' ').toStdString() << "\n" << texto.toStdString();
        if (achado.hasMatch()) {
            anterior = achado.capturedStart();
        }
    };
    double qt = 0, compras = 0, outras = 0, ajuste_compras = 0, ajuste_outras = 0;
    for (int numero : ordem) {
        const Nota& n = kNotas[static_cast<std::size_t>(numero - 1)];
        segue({QString::number(n.numero), n.recebimento.addDays(-1).toString(QStringLiteral("dd/MM/yyyy"))});
        LinhaItem nota{n.numero, {}};
        for (const LinhaItem& l : itens_detalhado(n, item_conta)) {
            segue(l.descricao.isEmpty()
                      ? QStringList{quantidade(0), reais(0), reais(l.compras), reais(l.outras)}
                      : QStringList{l.descricao, quantidade(l.quantidade), QStringLiteral("UN"), reais(l.valor),
                                    reais(l.compras), reais(l.outras)});
            nota.quantidade += l.quantidade;
            nota.compras += l.compras;
            nota.outras += l.outras;
            nota.despesa += l.despesa;
            nota.desconto += l.desconto;
            nota.frete += l.frete;
            const double ajuste = l.despesa + l.frete - l.desconto;
            if (l.compras > 0) {
                ajuste_compras += ajuste;
            } else if (l.outras > 0) {
                ajuste_outras += ajuste;
            }
        }
        segue({QStringLiteral("Totais ==>"), quantidade(nota.quantidade), reais(std::max(nota.compras, 0.0)),
               reais(std::max(nota.outras, 0.0))});
        segue({QStringLiteral("Desp =>"), reais(nota.despesa), QStringLiteral("Desc =>"), reais(nota.desconto),
               QStringLiteral("Frete =>"), reais(nota.frete)});
        qt += nota.quantidade;
        compras += nota.compras;
        outras += nota.outras;
    }
    segue({QStringLiteral("TOTAL GERAL ==>"), quantidade(qt), reais(compras), reais(outras)});
    segue({QStringLiteral("TOTAL GERAL COM DESCONTO / DESPESA / FRETE ==>"),
           reais(compras > 0 ? compras + ajuste_compras : 0), reais(outras > 0 ? outras + ajuste_outras : 0)});
}

// March, every status: the items with their shares, the freight bill's 500,00 once, the energy
// bill without items, the invoice without product value sharing nothing; a product filter keeps
// the bills valued from their header.
TEST_F(NotaFiscalCompraRelatorioTest, DetailedItemsCarryTheirSharesAndBillsCountOnce) {
    auto j = criaTela(kDetalhado);
    Driver d(j.get());
    d.clica(QStringLiteral("cblistar_nota_fiscal_lancada"));
    marco(d);
    QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório das Notas Fiscais de Compra Detalhado")));
    // ALFA's invoices by number of the invoice, then BETA's.
    confereDetalhado(texto, {1, 3, 5, 2, 4});
    // The freight bill's second row carries nothing: 500,00 once in its footer.
    const std::vector<LinhaItem> frete = itens_detalhado(kNotas[1], [](const Item&) { return true; });
    ASSERT_EQ(frete.size(), 2u);
    EXPECT_DOUBLE_EQ(frete[0].compras + frete[1].compras, 500);

    d.clica(QStringLiteral("cbfiltrar_produto"));
    d.digita(QStringLiteral("edtproduto"), QStringLiteral("11"));
    d.foca(QStringLiteral("btnfiltrar"));
    texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(mensagens().isEmpty());
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Produto ==>"), QStringLiteral("11 - ARRUELA")}, true)))
        << texto.toStdString();
    confereDetalhado(texto, {1, 3, 5, 2, 4}, [](const Item& i) { return i.produto == 11; });
}

// The send action of the preview: the layout on screen as "Rel_Nota_Compra_Detalhado.pdf" in
// the server's temporary folder, mailed with its subject; without that folder, the message and
// nothing sent.
TEST_F(NotaFiscalCompraRelatorioTest, PreviewSendsTheLayoutShownByMail) {
    net::teste::ServidorSmtp srv;
    net::teste::contaEmailNoServidor(banco(), srv);
    QTemporaryDir servidor;
    const QString pasta = servidor.filePath(QStringLiteral("temp"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString anterior = diretorio_servidor;
    diretorio_servidor = servidor.filePath(QStringLiteral("dados"));
    // The composing window: the user types the address the report leaves empty and sends.
    abre_janela_email = [this] {
        db::Statement st(banco(), "INSERT INTO MOV_IT_EMAIL_DESTINATARIO (EMPRESA, NUMERO, SEQ, EMAIL_DESTINO, "
                                  "EMAIL_ENVIADO) VALUES (1, :N, 1, 'contador@escritorio.local', 'Não')");
        st.param("N") = numero_documento;
        st.execute();
        envia_email_gravado(banco(), numero_documento, corpo_email);
    };
    struct Restaura {
        QString pasta;
        ~Restaura() {
            diretorio_servidor = pasta;
            abre_janela_email = nullptr;
            sonda_conexao_internet = nullptr;
            libera_conexao_smtp();
        }
    } restaura{anterior};

    auto j = criaTela(kDetalhado);
    Driver d(j.get());
    marco(d);
    d.clica(QStringLiteral("cbagrupar_fornecedor"));
    const auto envia = [&] {
        return comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); },
                          {[](Driver& destino) {
                               destino.clica(QStringLiteral("rbVideo"));
                               destino.clica(QStringLiteral("btnok"));
                           },
                           [](Driver& previa) { previa.clica(QStringLiteral("btnenviar")); }});
    };
    envia();
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("Rel_Nota_Compra_Detalhado.pdf"));
    ASSERT_TRUE(QFile::exists(arquivo));
    const auto msgs = srv.Eventos(QStringLiteral("mensagem"));
    ASSERT_EQ(msgs.size(), 1u) << mensagens().join(u'\n').toStdString();
    const QJsonObject msg = net::teste::ServidorSmtp::LeMensagem(msgs[0]["arquivo"].toString());
    EXPECT_EQ(msg["assunto"].toString(), QStringLiteral("Relatório das Notas Fiscais de Compra Detalhado"));
    const QJsonArray partes = msg["partes"].toArray();
    ASSERT_EQ(partes.size(), 2);
    EXPECT_EQ(partes[1].toObject()["arquivo"].toString(), QStringLiteral("Rel_Nota_Compra_Detalhado.pdf"));
    // The supplier layout on screen went, with its supplier footers.
    const QString enviado = report::testing::pdfText(arquivo);
    EXPECT_TRUE(enviado.contains(linha_impressa({QStringLiteral("ALFA FORNECEDORA ==>")}))) << enviado.toStdString();
    EXPECT_TRUE(enviado.contains(linha_impressa({QStringLiteral("BETA DISTRIBUIDORA ==>")})));
    EXPECT_TRUE(enviado.contains(QStringLiteral("TOTAL GERAL COM DESCONTO / DESPESA / FRETE ==>")));
    mensagens();

    QDir(pasta).removeRecursively();
    envia();
    const QStringList vistas = mensagens();
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_TRUE(vistas[0].endsWith(QStringLiteral(
        "O Sistema não Conseguiu Localizar o Diretório Temporário no Servidor. Verifique...\r\rDiretório..:  ") +
                                   servidor.filePath(QStringLiteral("temp"))))
        << vistas[0].toStdString();
    EXPECT_EQ(srv.Eventos(QStringLiteral("mensagem")).size(), 1u);
}

// "Limpar" brings back the statuses, grouping and order, and leaves the layout, stock and
// billing choices as they were; the exclusive pairs untick each other.
TEST_F(NotaFiscalCompraRelatorioTest, ClearKeepsLayoutStockAndBillingChoices) {
    struct Caso {
        QString tela;
        std::vector<const char*> mantidas;
    };
    const Caso casos[] = {{kResumido, {"cblistar_valores_icms", "cbnao_listar_notas_controlam_estoque"}},
                          {kDetalhado, {"cbnao_listar_notas_geram_faturamento", "cbnao_listar_notas_controlam_estoque"}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tela.toStdString());
        auto j = criaTela(c.tela);
        Driver d(j.get());
        d.clica(QStringLiteral("cblistar_notas_controlam_estoque"));
        for (const char* caixa : c.mantidas) {
            d.clica(QString::fromLatin1(caixa));
        }
        EXPECT_EQ(d.texto(QStringLiteral("cblistar_notas_controlam_estoque")), QStringLiteral("1"));
        for (const char* caixa : {"cblistar_nota_fiscal_pendente", "cbagrupar_fornecedor", "cbordem_numerica"}) {
            d.clica(QString::fromLatin1(caixa));
        }
        d.clica(QStringLiteral("btnlimpar"));
        for (const char* caixa : c.mantidas) {
            EXPECT_EQ(d.texto(QString::fromLatin1(caixa)), QStringLiteral("2")) << caixa;
        }
        for (const char* caixa : {"cblistar_nota_fiscal_lancada", "cbagrupar_nenhum", "cbordem_alfabetica"}) {
            EXPECT_EQ(d.texto(QString::fromLatin1(caixa)), QStringLiteral("2")) << caixa;
        }
        for (const char* caixa : {"cblistar_nota_fiscal_pendente", "cbagrupar_fornecedor", "cbordem_numerica"}) {
            EXPECT_EQ(d.texto(QString::fromLatin1(caixa)), QStringLiteral("1")) << caixa;
        }
        EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_data_emissao"));
    }
    // Exactly one CFOP box: clearing one ticks the other.
    auto j = criaTela(kResumido);
    Driver d(j.get());
    d.clica(QStringLiteral("cblistar_cfop_itens"));
    EXPECT_EQ(d.texto(QStringLiteral("cblistar_cfop_corpo")), QStringLiteral("2"));
    d.clica(QStringLiteral("cblistar_cfop_itens"));
    EXPECT_EQ(d.texto(QStringLiteral("cblistar_cfop_corpo")), QStringLiteral("1"));
}

// Dates entered in reverse are taken and select nothing.
TEST_F(NotaFiscalCompraRelatorioTest, ReversedDatesSelectNothing) {
    for (const QString& tela : {kResumido, kDetalhado}) {
        SCOPED_TRACE(tela.toStdString());
        auto j = criaTela(tela);
        Driver d(j.get());
        d.clica(QStringLiteral("cbfiltrar_data_emissao"));
        d.digita(QStringLiteral("edtdata_emissao_inicial"), QStringLiteral("31/03/2025"));
        d.digita(QStringLiteral("edtdata_emissao_final"), QStringLiteral("01/03/2025"));
        const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
        EXPECT_TRUE(abertas.isEmpty()) << abertas.join(u',').toStdString();
        EXPECT_EQ(mensagens(), QStringList{kSemDados});
    }
}

}  // namespace nota_fiscal_compra_teste
}  // namespace zx::test
