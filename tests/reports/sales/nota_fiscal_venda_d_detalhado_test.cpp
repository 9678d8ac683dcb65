// The detailed report of the series D-1 invoices, through its window: which invoices and items
// it lists, the D-1 period that ends at the last day's midnight, the status and billing boxes,
// the code filters and their checks, and the totals of each invoice, customer and the report,
// read from the PDF of the preview and worked out here from the rows the test wrote.

#include "app/udm.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/db/statement.h"
#include "relatorio_vendas_teste.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace zx::test {
namespace nota_fiscal_d_detalhado_teste {

const QString kTelaD1 = QStringLiteral("frmrel_nota_fiscal_venda_d_detalhado");

// Numbers as the printout writes them, by the locale rather than by the system's formatter.
QString numero(double v, int casas) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', casas);
}

struct ItemD1 {
    int produto;
    double quantidade;
    double valor;
    const char* natureza = "5.102.00";
    double total() const { return quantidade * valor; }
};

// An NF-e with its product items and, when `status_d` is set, its D-1 invoice.
struct NotaD1 {
    int numero;
    int cliente;
    const char* status;
    double frete;
    double desconto;
    std::vector<ItemD1> itens;
    const char* status_d = "Finalizado";
    QDateTime emissao_d = QDateTime(QDate(2020, 3, 10), QTime(10, 0));
    const char* entrada = "1";
    const char* produtor = "1";
    const char* estado = "SP";
    int vendedor = 21;
    int convenio = 0;
    QDate emissao = QDate(2020, 3, 10);
    int numero_d() const { return numero + 9000; }
};

// The item's description names its invoice and sequence, so the printout tells which printed.
QString descricao(int nota, int seq) {
    return QStringLiteral("ITEM %1-%2").arg(nota).arg(seq);
}

class NotaD1Test : public RelatorioVendasTest {
protected:
    void SetUp() override {
        RelatorioVendasTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        // A company outside NF-e unless a case says otherwise.
        executa("UPDATE CAD_EMPRESA SET UTILIZA_NFE = '1' WHERE CADASTRO = 1");
        natureza("5.102.00", "2");
        natureza("5.949.00", "1");
        // 5.910.00 has no registration row.
        pessoa(31, "ANA CLIENTE", "TIPO_CLIENTE");
        pessoa(32, "BRUNO FORNECEDOR", "TIPO_FORNECEDOR");
        pessoa(33, "CARLA CONVENIO", "TIPO_CONVENIO");
        pessoa(34, "DANIEL SEM PAPEL", "TIPO_VENDEDOR");
        pessoa(21, "VERA VENDEDORA", "TIPO_VENDEDOR");
        pessoa(41, "TRANSPORTES RAPIDO", "TIPO_TRANSPORTADORA");
        executa("UPDATE CAD_ALIQUOTA_ICMS_ESTADO SET NOME_ESTADO = 'PARANA' WHERE ESTADO = 'PR'");
        for (int p : {501, 502, 503}) {
            executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, " + std::to_string(p) +
                    ", 'PRODUTO " + std::to_string(p) + "')");
        }
    }
    void natureza(const char* codigo, const char* faturamento) {
        db::Statement st(banco(), "INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, "
                                  "GERA_FATURAMENTO_OPERACIONAL) VALUES (1, :C, :D, :F)");
        st.param("C") = QString::fromLatin1(codigo);
        st.param("D") = QStringLiteral("NATUREZA ") + QString::fromLatin1(codigo);
        st.param("F") = QString::fromLatin1(faturamento);
        st.execute();
    }
    void pessoa(int codigo, const char* nome, const char* papel) {
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, " + std::string(papel) + ") VALUES (" +
                std::to_string(codigo) + ", '" + nome + "', '2')");
    }
    void grava(const NotaD1& n) {
        db::Statement st(banco(), R"sql(INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, EMISSAO, CLIENTE,
  NOME_CLIENTE, NOME_CONTATO, VENDEDOR, NOME_VENDEDOR, STATUS, NOTA_FISCAL_ENTRADA, NOTA_FISCAL_PRODUTOR,
  VALOR_FRETE, VALOR_DESCONTO, ESTADO_CLIENTE, TRANSPORTADORA, CONVENIO, FINALIDADE_EMISSAO_NFE, NATUREZA_OPERACAO_01)
  VALUES (1, 1, :NUM, :EMI, :CLI, (SELECT NOME FROM CAD_PESSOA WHERE CADASTRO = :CLI), 'CONTATO', :VEN,
  (SELECT NOME FROM CAD_PESSOA WHERE CADASTRO = :VEN), :STA, :ENT, :PRO, :FRE, :DES, :UF, 41, :CONV, 'Normal',
  '5.102.00'))sql");
        st.param("NUM") = n.numero;
        st.param("EMI") = n.emissao;
        st.param("CLI") = n.cliente;
        st.param("VEN") = n.vendedor;
        st.param("STA") = QString::fromLatin1(n.status);
        st.param("ENT") = QString::fromLatin1(n.entrada);
        st.param("PRO") = QString::fromLatin1(n.produtor);
        st.param("FRE") = n.frete;
        st.param("DES") = n.desconto;
        st.param("UF") = QString::fromLatin1(n.estado);
        if (n.convenio) {
            st.param("CONV") = n.convenio;
        }
        st.execute();
        int seq = 0;
        for (const ItemD1& i : n.itens) {
            db::Statement it(banco(), R"sql(INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ,
  PRODUTO, DESCRICAO_PRODUTO, UNIDADE_PRODUTO, QUANTIDADE, VALOR, PERCENTUAL_DESCONTO, TOTAL, NATUREZA_OPERACAO)
  VALUES (1, 1, :NUM, :SEQ, :PRD, :DSC, 'UN', :QTD, :VAL, 0, :TOT, :NAT))sql");
            it.param("NUM") = n.numero;
            it.param("SEQ") = ++seq;
            it.param("PRD") = i.produto;
            it.param("DSC") = descricao(n.numero, seq);
            it.param("QTD") = i.quantidade;
            it.param("VAL") = i.valor;
            it.param("TOT") = i.total();
            it.param("NAT") = QString::fromLatin1(i.natureza);
            it.execute();
        }
        if (n.status_d) {
            db::Statement d(banco(), R"sql(INSERT INTO MOV_NOTA_FISCAL_VENDA_D (EMPRESA, SERIE, NUMERO,
  NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, EMISSAO, NUMERO_BLOCO, STATUS) VALUES (1, 'D-1', :ND, :NUM, 1, :EMI, 7, :STA))sql");
            d.param("ND") = n.numero_d();
            d.param("NUM") = n.numero;
            d.param("EMI") = n.emissao_d;
            d.param("STA") = QString::fromLatin1(n.status_d);
            d.execute();
        }
    }
    void grava(const std::vector<NotaD1>& notas) {
        for (const NotaD1& n : notas) {
            grava(n);
        }
    }
    std::unique_ptr<QDialog> abre() {
        std::unique_ptr<QDialog> j = criaTela(kTelaD1);
        j->show();
        QCoreApplication::processEvents();
        return j;
    }
    static void marca(Driver& d, const QString& caixa, bool marcada) {
        if (d.controle<QCheckBox>(caixa)->isChecked() != marcada) {
            d.clica(caixa);
        }
    }
    // The invoices whose items the printout shows.
    static std::set<int> impressas(const QString& texto, const std::vector<NotaD1>& notas) {
        std::set<int> s;
        for (const NotaD1& n : notas) {
            for (std::size_t i = 0; i < n.itens.size(); ++i) {
                if (texto.contains(descricao(n.numero, static_cast<int>(i) + 1))) {
                    s.insert(n.numero);
                }
            }
        }
        return s;
    }
};

// With the defaults only invoices with a finalised D-1 print, whatever the NF-e's status; an
// NF-e without a D-1, an entry or producer invoice and one without product items never. The D-1
// boxes choose the D-1 statuses, both or neither listing both and marking both in the band.
TEST_F(NotaD1Test, TheD1StatusBoxesChooseTheInvoicesAndMarkTheBand) {
    const std::vector<NotaD1> notas = {
        {101, 31, "NFE Autorizada", 0, 0, {{501, 1, 10}}},
        {102, 31, "Cancelada", 0, 0, {{501, 2, 10}}},
        {103, 31, "NFE Autorizada", 0, 0, {{501, 3, 10}}, "Pendente"},
        {104, 31, "NFE Autorizada", 0, 0, {{501, 4, 10}}, nullptr},
        {105, 31, "NFE Autorizada", 0, 0, {{501, 5, 10}}, "Finalizado", {}, "2"},
        {106, 31, "NFE Autorizada", 0, 0, {{501, 6, 10}}, "Finalizado", {}, "1", "2"},
        {107, 31, "NFE Autorizada", 0, 0, {}},
    };
    grava(notas);
    const auto listadas = [&](bool pendente, bool finalizada) {
        std::set<int> s;
        for (const NotaD1& n : notas) {
            const bool status = !pendente && !finalizada ? n.status_d != nullptr
                                : n.status_d == nullptr  ? false
                                                         : (pendente && QLatin1String(n.status_d) == "Pendente") ||
                                                              (finalizada && QLatin1String(n.status_d) == "Finalizado");
            if (status && QLatin1String(n.entrada) == "1" && QLatin1String(n.produtor) == "1" && !n.itens.empty()) {
                s.insert(n.numero);
            }
        }
        return s;
    };
    struct Caso {
        bool pendente;
        bool finalizada;
        const char* marcas;
    };
    const Caso casos[] = {
        {false, true, "(  )Pendente    (X)Finalizada  "},
        {true, false, "(X)Pendente    (  )Finalizada  "},
        {true, true, "(X)Pendente    (X)Finalizada  "},
        {false, false, "(X)Pendente    (X)Finalizada  "},
    };
    auto j = abre();
    Driver d(j.get());
    // "Limpar" ticks only the finalised D-1 box.
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cblistar_nota_fiscal_d_pendente"))->isChecked());
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cblistar_nota_fiscal_d_finalizada"))->isChecked());
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_data_emissao_d"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.marcas);
        marca(d, QStringLiteral("cblistar_nota_fiscal_d_pendente"), c.pendente);
        marca(d, QStringLiteral("cblistar_nota_fiscal_d_finalizada"), c.finalizada);
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_EQ(impressas(texto, notas), listadas(c.pendente, c.finalizada));
        const QChar cr(13);
        EXPECT_EQ(rotulos_filtro_relatorio, QStringLiteral("D-1 Status ==>") + cr + QStringLiteral("NFe Status ==>"));
        EXPECT_EQ(valores_filtro_relatorio, QString::fromLatin1(c.marcas) + cr +
                                                QStringLiteral("(X)Pendente    (X)Faturada    (X)Cancelada   "));
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("D-1 Status ==>"), QString::fromLatin1(c.marcas)})))
            << texto.toStdString();
    }
}

// The two periods, 01/03/2020 to 31/03/2020: the D-1 one runs from the first day's midnight to
// the last day's end, so a D-1 stamped at 23:59 of the last day is in and one at the next
// midnight out; the NF-e one takes the invoices issued on its days, both ends included. Each
// names itself in the band.
TEST_F(NotaD1Test, ThePeriodsTakeTheirDaysWhole) {
    const QDate de(2020, 3, 1);
    const QDate ate(2020, 3, 31);
    std::vector<NotaD1> notas;
    int numero_nota = 200;
    // Around the ends: the D-1 stamps, the NF-e issue days.
    for (const QDateTime& momento :
         {QDateTime(QDate(2020, 2, 29), QTime(23, 59, 59)), QDateTime(de, QTime(0, 0)),
          QDateTime(ate, QTime(23, 59)), QDateTime(ate.addDays(1), QTime(0, 0))}) {
        NotaD1 d1{++numero_nota, 31, "NFE Autorizada", 0, 0, {{501, 1, 10}}};
        d1.emissao_d = momento;
        notas.push_back(d1);
        NotaD1 nfe{++numero_nota, 31, "NFE Autorizada", 0, 0, {{501, 1, 10}}};
        nfe.emissao = momento.date();
        notas.push_back(nfe);
    }
    grava(notas);
    struct Caso {
        const char* chave;
        const char* rotulo;
        bool d1;
    };
    const Caso casos[] = {{"emissao_d", "D-1 Emissão ==>", true}, {"emissao", "NFe Emissão ==>", false}};
    auto j = abre();
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        const QString chave = QString::fromLatin1(c.chave);
        d.clica(QStringLiteral("btnlimpar"));
        d.clica(QStringLiteral("cbfiltrar_data_") + chave);
        d.digita(QStringLiteral("edtdata_inicial_") + chave, QStringLiteral("01/03/2020"));
        d.digita(QStringLiteral("edtdata_final_") + chave, QStringLiteral("31/03/2020"));
        std::set<int> dentro;
        for (const NotaD1& n : notas) {
            const bool no_periodo = c.d1 ? n.emissao_d >= QDateTime(de, QTime(0, 0)) &&
                                               n.emissao_d < QDateTime(ate.addDays(1), QTime(0, 0))
                                         : n.emissao >= de && n.emissao <= ate;
            if (no_periodo) {
                dentro.insert(n.numero);
            }
        }
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_EQ(impressas(texto, notas), dentro);
        EXPECT_TRUE(texto.contains(linha_impressa({QString::fromUtf8(c.rotulo), QStringLiteral("01/03/2020 à 31/03/2020")})));
        if (c.d1) {
            // The D-1 emission prints as stored, with its time.
            EXPECT_TRUE(texto.contains(QStringLiteral("31/03/2020 23:59:00"))) << texto.toStdString();
        }
    }
}

// Each invoice's total is its freight plus its printed items less its discount, read from its
// own rows (the last invoice too); the report's total adds the invoice totals; the billing
// options keep the items whose own nature bills, or does not, and the totals follow them.
TEST_F(NotaD1Test, InvoiceTotalsFollowThePrintedItems) {
    const std::vector<NotaD1> notas = {
        {301, 31, "NFE Autorizada", 10, 5, {{501, 1, 100}, {502, 2, 25, "5.949.00"}}},
        {302, 32, "NFE Autorizada", 7.5, 1.25, {{501, 3, 4.5}, {503, 1, 12, "5.910.00"}}},
    };
    ASSERT_EQ(notas[0].frete + notas[0].itens[0].total() + notas[0].itens[1].total() - notas[0].desconto, 155);
    grava(notas);
    struct Caso {
        const char* nome;
        bool gera;
        bool nao_gera;
        // Which natures' items print.
        std::set<std::string> naturezas;
    };
    const Caso casos[] = {
        {"neither", false, false, {"5.102.00", "5.949.00", "5.910.00"}},
        {"billing", true, false, {"5.102.00"}},
        {"not billing", false, true, {"5.949.00"}},
    };
    auto j = abre();
    Driver d(j.get());
    marca(d, QStringLiteral("cbordem_numerica"), true);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        marca(d, QStringLiteral("cblistar_notas_geram_faturamento"), c.gera);
        marca(d, QStringLiteral("cbnao_listar_notas_geram_faturamento"), c.nao_gera);
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        double geral = 0;
        double quantidade_geral = 0;
        for (const NotaD1& n : notas) {
            double itens = 0;
            double quantidade = 0;
            for (std::size_t i = 0; i < n.itens.size(); ++i) {
                const bool imprime = c.naturezas.count(n.itens[i].natureza) > 0;
                EXPECT_EQ(texto.contains(descricao(n.numero, static_cast<int>(i) + 1)), imprime);
                if (imprime) {
                    itens += n.itens[i].total();
                    quantidade += n.itens[i].quantidade;
                }
            }
            const QRegularExpression fim =
                linha_impressa({QStringLiteral("Desconto ==>"), numero(n.desconto, 3), QStringLiteral("Frete ==>"),
                       numero(n.frete, 2), QStringLiteral("Total da Nota ==>")});
            // An invoice none of whose items passes does not print at all.
            if (quantidade == 0) {
                EXPECT_FALSE(texto.contains(fim)) << n.numero;
                continue;
            }
            const double total = n.frete + itens - n.desconto;
            geral += total;
            quantidade_geral += quantidade;
            EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Desconto ==>"), numero(n.desconto, 3),
                                              QStringLiteral("Frete ==>"), numero(n.frete, 2),
                                              QStringLiteral("Total da Nota ==>"), numero(quantidade, 3),
                                              numero(total, 2)})))
                << n.numero << "\n"
                << texto.toStdString();
        }
        EXPECT_TRUE(texto.contains(
            linha_impressa({QStringLiteral("T.O.T.A.L. G.E.R.A.L. ==>"), numero(quantidade_geral, 3), numero(geral, 2)})))
            << texto.toStdString();
    }
    // "Limpar" leaves the billing options as they are; ticking one unticks the other.
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbnao_listar_notas_geram_faturamento"))->isChecked());
    d.clica(QStringLiteral("cblistar_notas_geram_faturamento"));
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbnao_listar_notas_geram_faturamento"))->isChecked());
}

// Grouped by customer: each customer's header, its invoices with the seller in place of the
// customer, and its total line named after it with the sum of its invoice totals.
TEST_F(NotaD1Test, ByCustomerEachCustomerClosesWithItsInvoiceTotals) {
    const std::vector<NotaD1> notas = {
        {401, 31, "NFE Autorizada", 10, 5, {{501, 1, 100}, {502, 2, 25}}},
        {402, 31, "Faturada", 3, 0, {{503, 1, 20}}},
        {403, 32, "NFE Autorizada", 0, 2, {{501, 4, 5}}},
    };
    grava(notas);
    auto j = abre();
    Driver d(j.get());
    d.clica(QStringLiteral("cbagrupar_cliente"));
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbagrupar_nenhum"))->isChecked());
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    EXPECT_TRUE(texto.contains(QStringLiteral("Nome do Vendedor")));
    EXPECT_TRUE(texto.contains(QStringLiteral("VERA VENDEDORA")));
    double geral = 0;
    double quantidade_geral = 0;
    for (const auto& [cliente, nome] : {std::pair{31, QStringLiteral("ANA CLIENTE")}, std::pair{32, QStringLiteral("BRUNO FORNECEDOR")}}) {
        double total = 0;
        double quantidade = 0;
        for (const NotaD1& n : notas) {
            if (n.cliente != cliente) {
                continue;
            }
            total += n.frete - n.desconto;
            for (const ItemD1& i : n.itens) {
                total += i.total();
                quantidade += i.quantidade;
            }
        }
        geral += total;
        quantidade_geral += quantidade;
        EXPECT_TRUE(texto.contains(linha_impressa({QString::number(cliente), nome})));
        EXPECT_TRUE(texto.contains(linha_impressa({nome + QStringLiteral(" ==>"), numero(quantidade, 3), numero(total, 2)})))
            << texto.toStdString();
    }
    EXPECT_TRUE(texto.contains(
        linha_impressa({QStringLiteral("T.O.T.A.L. G.E.R.A.L. ==>"), numero(quantidade_geral, 3), numero(geral, 2)})));
}

// The customer may be a customer, a supplier or an agreement; a person of none of the three is
// named and refused when the field is left, an unknown code emptied silently.
TEST_F(NotaD1Test, TheCustomerFilterTakesCustomersSuppliersAndAgreements) {
    struct Caso {
        const char* codigo;
        const char* nome;     // shown after leaving the field; empty: refused
        const char* mensagem;
    };
    const Caso casos[] = {
        {"31", "ANA CLIENTE", nullptr},
        {"32", "BRUNO FORNECEDOR", nullptr},
        {"33", "CARLA CONVENIO", nullptr},
        {"34", "", "Atenção: DANIEL SEM PAPEL Não está configurado como Cliente, Fornecedor ou Convênio. Verifique..."},
        {"99", "", nullptr},
    };
    auto j = abre();
    Driver d(j.get());
    d.clica(QStringLiteral("cbfiltrar_cliente"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        d.digita(QStringLiteral("edtcliente"), QString::fromLatin1(c.codigo));
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QString::fromLatin1(c.nome));
        EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), *c.nome ? QString::fromLatin1(c.codigo) : QString());
        EXPECT_EQ(mensagens(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
    }
    // The supplier's invoices only.
    grava({{501, 31, "NFE Autorizada", 0, 0, {{501, 1, 10}}}, {502, 32, "NFE Autorizada", 0, 0, {{501, 1, 10}}}});
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("32"));
    d.tecla(Qt::Key_Return);
    const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
    EXPECT_FALSE(texto.contains(descricao(501, 1)));
    EXPECT_TRUE(texto.contains(descricao(502, 1)));
    EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("Cliente ==>"), QStringLiteral("32"), QStringLiteral("- BRUNO FORNECEDOR")})));
}

// Each ticked filter left empty stops "Filtrar" with its message and its field focused, in the
// screen's order; nothing prints.
TEST_F(NotaD1Test, AnEmptyTickedFilterIsRefusedWithItsMessage) {
    struct Caso {
        const char* caixa;
        const char* campo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"cbfiltrar_data_emissao_d", "edtdata_inicial_emissao_d",
         "Data Inicial da Emissão da Nota Serie D não Informado ou Inválido. Verifique..."},
        {"cbfiltrar_data_emissao", "edtdata_inicial_emissao", "Data Inicial da Emissão não Informado ou Inválido. Verifique..."},
        {"cbfiltrar_cliente", "edtcliente", "Cliente não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_vendedor", "edtvendedor", "Vendedor não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_transportadora", "edttransportadora", "Transportadora não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_natureza_operacao", "edtnatureza_operacao",
         "Natureza de Operação não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_produto", "edtproduto", "Produto não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_estado", "edtestado", "Estado não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_parceiro", "edtparceiro", "Parceiro não Informado. Preencha o Campo para Continuar..."},
    };
    auto j = abre();
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caixa);
        d.clica(QStringLiteral("btnlimpar"));
        d.clica(QString::fromLatin1(c.caixa));
        const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
        EXPECT_TRUE(abertas.isEmpty());
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.campo));
    }
    // The D-1 final date has its own message.
    d.clica(QStringLiteral("btnlimpar"));
    d.clica(QStringLiteral("cbfiltrar_data_emissao_d"));
    d.digita(QStringLiteral("edtdata_inicial_emissao_d"), QStringLiteral("01/03/2020"));
    comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: Data Final da Emissão da Nota Serie D não Informado ou Inválido. Verifique...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edtdata_final_emissao_d"));
}

// The state, the item's operation nature (its masked code) and the partner are compared as
// values: each keeps only its own invoices or items and names itself in the band.
TEST_F(NotaD1Test, StateNatureAndPartnerKeepTheirOwn) {
    NotaD1 pr{602, 31, "NFE Autorizada", 0, 0, {{501, 1, 10}}};
    pr.estado = "PR";
    pr.convenio = 33;
    const std::vector<NotaD1> notas = {
        {601, 31, "NFE Autorizada", 0, 0, {{501, 1, 10}, {502, 1, 10, "5.949.00"}}},
        pr,
    };
    grava(notas);
    struct Caso {
        const char* caixa;
        const char* campo;
        const char* digitado;
        const char* descricao_campo;
        const char* descricao;
        std::vector<std::pair<int, int>> itens;  // invoice and sequence printed
        const char* rotulo;
        const char* codigo;
    };
    const Caso casos[] = {
        {"cbfiltrar_estado", "edtestado", "pr", "edtdescricao_estado", "PARANA", {{602, 1}}, "Estado ==>", "PR"},
        {"cbfiltrar_natureza_operacao", "edtnatureza_operacao", "594900", "edtdescricao_natureza_operacao",
         "NATUREZA 5.949.00", {{601, 2}}, "Natureza Operação ==>", "5.949.00"},
        {"cbfiltrar_parceiro", "edtparceiro", "33", "edtnome_parceiro", "CARLA CONVENIO", {{602, 1}}, "Parceiro ==>",
         "33"},
        {"cbfiltrar_produto", "edtproduto", "502", "edtdescricao_produto", "PRODUTO 502", {{601, 2}}, "Produto ==>",
         "502"},
    };
    auto j = abre();
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caixa);
        d.clica(QStringLiteral("btnlimpar"));
        d.clica(QString::fromLatin1(c.caixa));
        d.digita(QString::fromLatin1(c.campo), QString::fromLatin1(c.digitado));
        d.tecla(Qt::Key_Return);
        EXPECT_EQ(d.texto(QString::fromLatin1(c.descricao_campo)), QString::fromLatin1(c.descricao));
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        std::set<std::pair<int, int>> impressos;
        for (const NotaD1& n : notas) {
            for (std::size_t i = 0; i < n.itens.size(); ++i) {
                if (texto.contains(descricao(n.numero, static_cast<int>(i) + 1))) {
                    impressos.insert({n.numero, static_cast<int>(i) + 1});
                }
            }
        }
        const std::set<std::pair<int, int>> esperados(c.itens.begin(), c.itens.end());
        EXPECT_EQ(impressos, esperados);
        EXPECT_TRUE(texto.contains(linha_impressa({QString::fromUtf8(c.rotulo), QString::fromLatin1(c.codigo),
                                          QStringLiteral("- ") + QString::fromLatin1(c.descricao)})))
            << texto.toStdString();
    }
}

// The three NF-e statuses of the electronic path show only for a company that issues NF-e; its
// boxes choose the NF-e statuses and their marks, and every box or none lists them all.
TEST_F(NotaD1Test, NfeStatusBoxesFollowTheCompany) {
    const std::vector<NotaD1> notas = {
        {701, 31, "NFE Autorizada", 0, 0, {{501, 1, 10}}},
        {702, 31, "NFE Cancelada", 0, 0, {{501, 1, 10}}},
        {703, 31, "NFE Inutilizada", 0, 0, {{501, 1, 10}}},
        {704, 31, "Faturada", 0, 0, {{501, 1, 10}}},
    };
    grava(notas);
    executa("UPDATE CAD_EMPRESA SET UTILIZA_NFE = '1' WHERE CADASTRO = 1");
    {
        auto j = abre();
        Driver d(j.get());
        EXPECT_FALSE(d.visivel(QStringLiteral("cblistar_nota_fiscal_gerada")));
        EXPECT_FALSE(d.visivel(QStringLiteral("cblistar_nota_fiscal_inutilizada")));
        d.clica(QStringLiteral("cblistar_nota_fiscal_faturada"));
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_EQ(impressas(texto, notas), (std::set<int>{704}));
        EXPECT_TRUE(valores_filtro_relatorio.endsWith(QStringLiteral("(   )Pendente    (X)Faturada    (   )Cancelada   ")));
    }
    executa("UPDATE CAD_EMPRESA SET UTILIZA_NFE = '2' WHERE CADASTRO = 1");
    struct Caso {
        std::vector<const char*> caixas;
        std::set<int> notas;
        const char* marcas;
    };
    const std::vector<Caso> casos = {
        {{"cblistar_nota_fiscal_faturada"}, {701, 704},
         "(  )Pendente    (X)Faturada    (  )Cancelada   (  )Gerada      (  )Enviada     (  )Inutilizada "},
        {{"cblistar_nota_fiscal_cancelada", "cblistar_nota_fiscal_inutilizada"}, {702, 703},
         "(  )Pendente    (  )Faturada    (X)Cancelada   (  )Gerada      (  )Enviada     (X)Inutilizada "},
        {{}, {701, 702, 703, 704},
         "(X)Pendente    (X)Faturada    (X)Cancelada   (X)Gerada      (X)Enviada     (X)Inutilizada "},
    };
    auto j = abre();
    Driver d(j.get());
    EXPECT_TRUE(d.visivel(QStringLiteral("cblistar_nota_fiscal_gerada")));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.marcas);
        d.clica(QStringLiteral("btnlimpar"));
        for (const char* caixa : c.caixas) {
            d.clica(QString::fromLatin1(caixa));
        }
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        EXPECT_EQ(impressas(texto, notas), c.notas);
        EXPECT_TRUE(valores_filtro_relatorio.endsWith(QString::fromLatin1(c.marcas)));
        EXPECT_TRUE(texto.contains(linha_impressa({QStringLiteral("NFe Status ==>"), QString::fromLatin1(c.marcas)})))
            << texto.toStdString();
    }
}

// " Ordem " and " Agrupar por " decide the order of the invoices: by D-1 number or by customer's
// name, and, by customer, by the customer's code or name.
TEST_F(NotaD1Test, OrderAndGroupingDecideTheInvoicesOrder) {
    // The customer with the lower code has the later name.
    grava({{801, 21, "NFE Autorizada", 0, 0, {{501, 1, 10}}}, {802, 31, "NFE Autorizada", 0, 0, {{501, 1, 10}}}});
    struct Caso {
        bool por_cliente;
        bool numerica;
        int primeira;
    };
    const Caso casos[] = {
        {false, true, 801},   // D-1 9801 before 9802
        {false, false, 802},  // ANA before VERA
        {true, true, 801},    // customer 21 before 31
        {true, false, 802},   // ANA before VERA
    };
    auto j = abre();
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.por_cliente << c.numerica);
        d.clica(QStringLiteral("btnlimpar"));
        EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbagrupar_nenhum"))->isChecked());
        EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbordem_alfabetica"))->isChecked());
        if (c.por_cliente) {
            d.clica(QStringLiteral("cbagrupar_cliente"));
        }
        if (c.numerica) {
            d.clica(QStringLiteral("cbordem_numerica"));
            EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbordem_alfabetica"))->isChecked());
        }
        const QString texto = imprimeVideo(d, QStringLiteral("btnfiltrar"));
        const qsizetype a = texto.indexOf(descricao(801, 1));
        const qsizetype b = texto.indexOf(descricao(802, 1));
        ASSERT_TRUE(a >= 0 && b >= 0);
        EXPECT_EQ(a < b ? 801 : 802, c.primeira);
    }
}

// The lookups: the customer's lists customers, suppliers and agreements from the server and its
// answer fills the code and name; the state's answers the abbreviation in the text.
TEST_F(NotaD1Test, LookupsListTheirKindsAndFillTheFields) {
    auto j = abre();
    Driver d(j.get());
    // F3 in the product opens its registration with no product handed over.
    d.clica(QStringLiteral("cbfiltrar_produto"));
    produto_selecionado = 502;
    importacao_em_andamento = true;
    {
        TelaSubstituta cadastro(QStringLiteral("frmcad_produto"));
        d.tecla(Qt::Key_F3);
        EXPECT_EQ(cadastro.aberturas, 1);
    }
    EXPECT_EQ(produto_selecionado, 0);
    EXPECT_FALSE(importacao_em_andamento);
    d.clica(QStringLiteral("cbfiltrar_cliente"));
    consulta_vendedores = true;
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), 33);
        d.clica(QStringLiteral("sbcliente"));
        EXPECT_EQ(consulta.aberturas, 1);
    }
    EXPECT_TRUE(consulta_clientes && consulta_fornecedores && consulta_convenios);
    EXPECT_FALSE(consulta_vendedores || consulta_transportadoras || consulta_funcionarios);
    EXPECT_EQ(origem_dados, QStringLiteral("Servidor"));
    EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QStringLiteral("33"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("CARLA CONVENIO"));
    d.clica(QStringLiteral("cbfiltrar_estado"));
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_aliquota_icms_estado"), 0, QStringLiteral("PR"));
        d.clica(QStringLiteral("sbestado"));
        EXPECT_EQ(consulta.aberturas, 1);
    }
    EXPECT_EQ(d.texto(QStringLiteral("edtestado")), QStringLiteral("PR"));
    EXPECT_EQ(d.texto(QStringLiteral("edtdescricao_estado")), QStringLiteral("PARANA"));
    EXPECT_TRUE(mensagens().isEmpty());
}

}  // namespace nota_fiscal_d_detalhado_teste
}  // namespace zx::test
