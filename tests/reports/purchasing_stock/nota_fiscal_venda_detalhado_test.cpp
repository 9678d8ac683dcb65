// The sales invoices item by item through their window: each invoice's total made of its printed
// product and service items, its own freight and discount, the grand total as the sum of the
// printed invoice totals, plain and by customer, and the nature filter that reads a product
// item's own nature but the invoice's first one for services. The invoices are written here and
// every figure looked for in the PDF is worked out from them.

#include "app/udm.h"
#include "platform/db/statement.h"
#include "vendas_teste.h"

#include <QCheckBox>
#include <QRegularExpression>
#include <QStringList>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zx::test {
namespace nota_fiscal_venda_detalhado_teste {

using vendas_teste::marca;
using vendas_teste::numero;

const QString kTela = QStringLiteral("frmrel_nota_fiscal_venda_detalhado");

struct Item {
    bool servico;
    int codigo;
    double quantidade;
    double valor;
    const char* natureza = "5.102.00";  // a product item's own
    double total() const { return quantidade * valor; }
};

struct Nota {
    int numero;
    int cliente;
    double frete;
    double desconto;
    std::vector<Item> itens;
    const char* natureza = "5.102.00";  // the invoice's first
    const char* estado = "SP";          // the customer's
};

// The item's description names its kind, invoice and sequence, so the printout tells which printed.
QString descricao(const Nota& n, std::size_t i) {
    return QStringLiteral("%1 %2-%3")
        .arg(n.itens[i].servico ? QStringLiteral("SERVICO") : QStringLiteral("PRODUTO"))
        .arg(n.numero)
        .arg(i + 1);
}

class NotaVendaDetalhadoTest : public RelatorioComprasEstoqueTest {
protected:
    void SetUp() override {
        RelatorioComprasEstoqueTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        for (const char* n : {"5.102.00", "5.949.00"}) {
            executa(std::string("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, "
                                "GERA_FATURAMENTO_OPERACIONAL) VALUES (1, '") +
                    n + "', 'NATUREZA " + n + "', '2')");
        }
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (31, 'ANA CLIENTE', '2')");
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (32, 'BRUNO CLIENTE', '2')");
    }

    void grava(const std::vector<Nota>& notas) {
        for (const Nota& n : notas) {
            db::Statement st(banco(), R"sql(INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, EMISSAO, CLIENTE,
  NOME_CLIENTE, NOME_CONTATO, STATUS, NOTA_FISCAL_ENTRADA, NOTA_FISCAL_PRODUTOR, VALOR_FRETE, VALOR_DESCONTO,
  FINALIDADE_EMISSAO_NFE, NATUREZA_OPERACAO_01, ESTADO_CLIENTE)
  VALUES (1, 1, :NUM, '2024-03-10', :CLI, (SELECT NOME FROM CAD_PESSOA WHERE CADASTRO = :CLI), 'CONTATO',
  'NFE Autorizada', '1', '1', :FRE, :DES, '1', :NAT, :UF))sql");
            st.param("NUM") = n.numero;
            st.param("CLI") = n.cliente;
            st.param("FRE") = n.frete;
            st.param("DES") = n.desconto;
            st.param("NAT") = QString::fromLatin1(n.natureza);
            st.param("UF") = QString::fromLatin1(n.estado);
            st.execute();
            for (std::size_t i = 0; i < n.itens.size(); ++i) {
                const Item& it = n.itens[i];
                const std::string sql =
                    it.servico ? "INSERT INTO MOV_IT_NOTA_VENDA_SERVICO (EMPRESA, SERIE, NUMERO, SEQ, SERVICO, "
                                 "DESCRICAO_SERVICO, UNIDADE_SERVICO, QUANTIDADE, VALOR, PERCENTUAL_DESCONTO, TOTAL) "
                                 "VALUES (1, 1, :NUM, :SEQ, :COD, :DSC, 'UN', :QTD, :VAL, 0, :TOT)"
                               : "INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, "
                                 "DESCRICAO_PRODUTO, UNIDADE_PRODUTO, QUANTIDADE, VALOR, PERCENTUAL_DESCONTO, TOTAL, "
                                 "NATUREZA_OPERACAO) VALUES (1, 1, :NUM, :SEQ, :COD, :DSC, 'UN', :QTD, :VAL, 0, :TOT, :NAT)";
                db::Statement s(banco(), sql);
                s.param("NUM") = n.numero;
                s.param("SEQ") = static_cast<int>(i) + 1;
                s.param("COD") = it.codigo;
                s.param("DSC") = descricao(n, i);
                s.param("QTD") = it.quantidade;
                s.param("VAL") = it.valor;
                s.param("TOT") = it.total();
                if (!it.servico) {
                    s.param("NAT") = QString::fromLatin1(it.natureza);
                }
                s.execute();
            }
        }
    }
};

// Each invoice closes with its own discount and freight and the total of its printed items +
// freight − discount; the last invoice of the data reads its own values; by customer each
// customer's line sums its invoices; the grand total sums the printed invoice totals, not the
// stored ones.
TEST_F(NotaVendaDetalhadoTest, InvoiceTotalsFollowThePrintedItems) {
    const std::vector<Nota> notas = {
        {401, 31, 10, 5, {{false, 501, 1, 100}, {true, 801, 2, 25}}},
        {402, 32, 7.5, 1.25, {{false, 502, 3, 4.5}}},
        {403, 31, 2, 0, {{true, 802, 1, 12}, {false, 501, 2, 3}}},
    };
    ASSERT_EQ(notas[0].frete + notas[0].itens[0].total() + notas[0].itens[1].total() - notas[0].desconto, 155);
    grava(notas);
    executa("UPDATE MOV_NOTA_FISCAL_VENDA SET TOTAL_NOTA = 999999");

    auto j = criaTela(kTela);
    Driver d(j.get());
    for (const bool cliente : {false, true}) {
        SCOPED_TRACE(cliente ? "by customer" : "plain");
        d.clica(QStringLiteral("btnlimpar"));
        d.clica(cliente ? QStringLiteral("cbagrupar_cliente") : QStringLiteral("cbagrupar_nenhum"));
        marca(d, QStringLiteral("cbordem_numerica"), true);
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        ASSERT_FALSE(texto.isEmpty()) << mensagens().join(u'\n').toStdString();
        double geral = 0;
        double quantidade_geral = 0;
        std::map<int, std::pair<double, double>> por_cliente;
        for (const Nota& n : notas) {
            double itens = 0;
            double quantidade = 0;
            for (std::size_t i = 0; i < n.itens.size(); ++i) {
                EXPECT_TRUE(texto.contains(descricao(n, i))) << descricao(n, i).toStdString();
                itens += n.itens[i].total();
                quantidade += n.itens[i].quantidade;
            }
            const double total = n.frete + itens - n.desconto;
            geral += total;
            quantidade_geral += quantidade;
            por_cliente[n.cliente].first += quantidade;
            por_cliente[n.cliente].second += total;
            EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Desconto ==>"), numero(n.desconto, 3),
                                                       QStringLiteral("Frete ==>"), reais(n.frete),
                                                       QStringLiteral("Total da Nota ==>"), numero(quantidade, 3),
                                                       reais(total)})))
                << n.numero << "\n"
                << texto.toStdString();
        }
        if (cliente) {
            for (const auto& [codigo, soma] : por_cliente) {
                const QString nome = codigo == 31 ? QStringLiteral("ANA CLIENTE") : QStringLiteral("BRUNO CLIENTE");
                EXPECT_TRUE(texto.contains(linha_impressa({nome + QStringLiteral(" ==>"), numero(soma.first, 3),
                                                           reais(soma.second)})))
                    << texto.toStdString();
            }
        }
        EXPECT_TRUE(texto.contains(linha_impressa(
            {QStringLiteral("T.O.T.A.L. G.E.R.A.L. ==>"), numero(quantidade_geral, 3), reais(geral)})))
            << texto.toStdString();
    }
}

// The nature filter keeps a product item by its own nature and a service item by the invoice's
// first nature; the band shows the nature typed.
TEST_F(NotaVendaDetalhadoTest, TheNatureFilterReadsEachKindOfItemItsOwnWay) {
    const std::vector<Nota> notas = {
        {411, 31, 0, 0, {{false, 501, 1, 10}, {false, 502, 1, 10, "5.949.00"}, {true, 801, 1, 10}}},
        {412, 32, 0, 0, {{false, 501, 1, 10}, {true, 801, 1, 10}}, "5.949.00"},
    };
    grava(notas);
    auto j = criaTela(kTela);
    Driver d(j.get());
    for (const char* natureza : {"5.102.00", "5.949.00"}) {
        SCOPED_TRACE(natureza);
        d.clica(QStringLiteral("btnlimpar"));
        d.clica(QStringLiteral("cbfiltrar_natureza_operacao"));
        d.digita(QStringLiteral("edtnatureza_operacao"), QString::fromLatin1(natureza).remove(u'.'));
        d.tecla(Qt::Key_Return);
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        ASSERT_FALSE(texto.isEmpty()) << mensagens().join(u'\n').toStdString();
        for (const Nota& n : notas) {
            for (std::size_t i = 0; i < n.itens.size(); ++i) {
                const char* propria = n.itens[i].servico ? n.natureza : n.itens[i].natureza;
                EXPECT_EQ(texto.contains(descricao(n, i)), std::string(propria) == natureza)
                    << descricao(n, i).toStdString();
            }
        }
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Natureza Operação ==>"), QString::fromLatin1(natureza),
                                                   QStringLiteral("- NATUREZA ") + QString::fromLatin1(natureza)})))
            << texto.toStdString();
    }
}

// The supplier and line of an item's code as registered; services are registered as products
// too, and a code without a row has neither.
struct Cadastro {
    int codigo;
    int fornecedor;
    int linha;
};
const Cadastro kCadastros[] = {{501, 61, 7}, {502, 62, 8}, {801, 61, 8}};

// The supplier, line and product filters keep the items of both kinds whose code passes; an
// item whose code has no product row passes neither the supplier nor the line.
TEST_F(NotaVendaDetalhadoTest, SupplierLineAndProductKeepTheItemsOfBothKinds) {
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (61, 'FORNECEDOR UM', '2')");
    executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (62, 'FORNECEDOR DOIS', '2')");
    for (int l : {7, 8}) {
        executa("INSERT INTO CAD_LINHA_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, " + std::to_string(l) +
                ", 'LINHA " + std::to_string(l) + "')");
    }
    for (const Cadastro& c : kCadastros) {
        executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, FORNECEDOR, LINHA_PRODUTO) VALUES (1, " +
                std::to_string(c.codigo) + ", 'PRODUTO " + std::to_string(c.codigo) + "', " +
                std::to_string(c.fornecedor) + ", " + std::to_string(c.linha) + ")");
    }
    const std::vector<Nota> notas = {
        {421, 31, 0, 0, {{false, 501, 1, 10}, {false, 502, 1, 10}, {false, 999, 1, 10}, {true, 801, 1, 10},
                         {true, 501, 1, 10}, {true, 998, 1, 10}}},
    };
    grava(notas);
    struct Caso {
        const char* chave;
        int codigo;
        const char* nome;
        int Cadastro::*campo;  // the registered column compared; none for the code itself
    };
    const Caso casos[] = {
        {"fornecedor", 61, "FORNECEDOR UM", &Cadastro::fornecedor},
        {"linha", 8, "LINHA 8", &Cadastro::linha},
        {"produto", 501, "PRODUTO 501", nullptr},
    };
    auto j = criaTela(kTela);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        const QString chave = QString::fromLatin1(c.chave);
        d.clica(QStringLiteral("btnlimpar"));
        d.clica(QStringLiteral("cbfiltrar_") + chave);
        d.digita(QStringLiteral("edt") + chave, QString::number(c.codigo));
        d.tecla(Qt::Key_Return);
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        ASSERT_FALSE(texto.isEmpty()) << mensagens().join(u'\n').toStdString();
        const Nota& n = notas.front();
        for (std::size_t i = 0; i < n.itens.size(); ++i) {
            bool passa = !c.campo && n.itens[i].codigo == c.codigo;
            for (const Cadastro& k : kCadastros) {
                passa = passa || (c.campo && k.codigo == n.itens[i].codigo && k.*(c.campo) == c.codigo);
            }
            EXPECT_EQ(texto.contains(descricao(n, i)), passa) << descricao(n, i).toStdString();
        }
        EXPECT_TRUE(texto.contains(linha_impressa({QString::number(c.codigo), QStringLiteral("- ") + QString::fromLatin1(c.nome)})))
            << texto.toStdString();
    }
}

// A ticked filter left empty is refused with its own message, the focus on its field, and
// nothing prints.
TEST_F(NotaVendaDetalhadoTest, AnEmptyTickedFilterIsRefusedWithItsMessage) {
    const char* const casos[][2] = {
        {"fornecedor", "Fornecedor do Produto não Informado. Preencha o Campo para Continuar..."},
        {"produto", "Produto não Informado. Preencha o Campo para Continuar..."},
        {"estado", "Estado não Informado. Preencha o Campo para Continuar..."},
        {"parceiro", "Parceiro não Informado. Preencha o Campo para Continuar..."},
        {"linha", "Linha do produto não informada. Preencha o campo para continuar..."},
    };
    auto j = criaTela(kTela);
    Driver d(j.get());
    for (const auto& c : casos) {
        SCOPED_TRACE(c[0]);
        d.clica(QStringLiteral("btnlimpar"));
        d.clica(QStringLiteral("cbfiltrar_") + QString::fromLatin1(c[0]));
        const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
        EXPECT_TRUE(abertas.isEmpty());
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c[1])});
        EXPECT_EQ(d.focado(), QStringLiteral("edt") + QString::fromLatin1(c[0]));
    }
}

// The state keeps the invoices of customers of that state, both kinds of items, and names the
// state in the band.
TEST_F(NotaVendaDetalhadoTest, TheStateKeepsItsInvoices) {
    executa("UPDATE CAD_ALIQUOTA_ICMS_ESTADO SET NOME_ESTADO = 'PARANA' WHERE ESTADO = 'PR'");
    const std::vector<Nota> notas = {
        {431, 31, 0, 0, {{false, 501, 1, 10}, {true, 801, 1, 10}}},
        {432, 32, 0, 0, {{false, 501, 1, 10}, {true, 801, 1, 10}}, "5.102.00", "PR"},
    };
    grava(notas);
    auto j = criaTela(kTela);
    Driver d(j.get());
    d.clica(QStringLiteral("cbfiltrar_estado"));
    d.digita(QStringLiteral("edtestado"), QStringLiteral("pr"));
    d.tecla(Qt::Key_Return);
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_estado")), QStringLiteral("PARANA"));
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    ASSERT_FALSE(texto.isEmpty()) << mensagens().join(u'\n').toStdString();
    for (const Nota& n : notas) {
        for (std::size_t i = 0; i < n.itens.size(); ++i) {
            EXPECT_EQ(texto.contains(descricao(n, i)), std::string(n.estado) == "PR") << descricao(n, i).toStdString();
        }
    }
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Estado ==>"), QStringLiteral("PR"), QStringLiteral("- PARANA")})))
        << texto.toStdString();
}

}  // namespace nota_fiscal_venda_detalhado_teste
}  // namespace zx::test
