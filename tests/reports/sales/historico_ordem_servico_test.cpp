// The workshop service order history on screen, through its window: the orders the filters
// find, newest first, the items of the highlighted order, the customer and vehicle lookups that
// narrow each other, and the item list's first column by the company's code settings. The
// orders are written here; each expected list is worked out from them.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "reports/sales/relatorio_vendas_teste.h"
#include "support/janela_teste.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDate>
#include <QComboBox>
#include <QDialog>
#include <QLocale>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zx::test {
namespace historico_ordem_servico_teste {

const QString kTela = QStringLiteral("frmcons_historico_ordem_servico_oficina_mecanica");
const QString kSemDados =
    QStringLiteral("Informação: Não existem dados a serem exibidos no relatório. Verifique a sua seleção...");

struct Item {
    int seq;
    int produto;
    double quantidade;
    double valor;
    const char* codigo_barra;
};

struct Ordem {
    int numero;
    int cliente;
    int veiculo;
    const char* status;
    QDate emissao;
    QDate fechamento;  // null: not closed
    const char* tipo;
    double total;
    std::vector<Item> itens;
};

struct Produto {
    int codigo;
    const char* descricao;
    const char* unidade;
};

const std::vector<Produto> kProdutos = {{20, "PARAFUSO SEXTAVADO", "PC"}, {21, "TROCA DE OLEO", "SV"},
                                         {22, "PASTILHA DE FREIO", "JG"}};

// Items written out of their sequence, so the list's order is the sequence's, not the writing's.
const std::vector<Ordem> kOrdens = {
    {100, 31, 1, "Faturada", {2025, 3, 1}, {2025, 3, 2}, "Normal", 230.5,
     {{2, 21, 1, 150, "7890000000021"}, {1, 20, 4, 12.5, "7890000000020"}, {3, 22, 1, 30.5, "7890000000022"}}},
    {101, 32, 2, "Aberta", {2025, 3, 5}, {}, "Garantia", 25, {{1, 20, 2, 12.5, "7890000000020"}}},
    {102, 31, 2, "Cancelada", {2025, 3, 5}, {}, "Normal", 0, {}},
    {103, 31, 1, "Fechada", {2025, 2, 10}, {2025, 2, 12}, "A Faturar", 61,
     {{1, 22, 2, 30.5, "7890000000022"}}},
    {104, 32, 1, "Aguardando Peça", {2025, 3, 10}, {}, "Normal", 99, {{1, 21, 1, 99, "7890000000021"}}},
    {105, 32, 2, "Faturada", {2025, 1, 20}, {2025, 1, 20}, "Seguradora Total", 150,
     {{1, 21, 1, 150, "7890000000021"}}},
};

const std::map<int, QString> kClientes = {{31, QStringLiteral("ANA OFICINA")}, {32, QStringLiteral("BETO MOTORISTA")}};

// A stand-in lookup of the workshop: keeps the vehicle, customer and text it was opened with and
// answers a code, closing as soon as it shows.
struct ConsultaGravada {
    ConsultaGravada(const QString& tela, int resposta) : nome(tela) {
        registerScreen(nome, [this, resposta](QWidget* pai) -> std::unique_ptr<QDialog> {
            ++aberturas;
            veiculo = veiculo_selecionado;
            cliente = cliente_selecionado;
            texto = texto_retorno;
            codigo_retorno = resposta;
            auto d = std::make_unique<QDialog>(pai);
            QTimer::singleShot(0, d.get(), &QDialog::reject);
            return d;
        });
    }
    ~ConsultaGravada() { unregisterScreen(nome); }
    QString nome;
    int aberturas = 0;
    int veiculo = -1;
    int cliente = -1;
    QString texto;
};

class HistoricoOrdemServicoTest : public RelatorioVendasTest {
protected:
    void SetUp() override {
        RelatorioVendasTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        for (const auto& [codigo, nome] : kClientes) {
            db::Statement st(banco(), "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (:C, :N, '2')");
            st.param("C") = codigo;
            st.param("N") = nome;
            st.execute();
        }
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_FORNECEDOR) "
                "VALUES (33, 'CARLOS PECAS', '1', '2')");
        executa("INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA) VALUES (1, 1, 'GOL 1.0', 'ABC1234')");
        executa("INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA) VALUES (1, 2, 'UNO MILLE', 'XYZ9876')");
        for (const Produto& p : kProdutos) {
            db::Statement st(banco(),
                             "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO, UNIDADE) VALUES (1, :C, :D, :U)");
            st.param("C") = p.codigo;
            st.param("D") = QString::fromLatin1(p.descricao);
            st.param("U") = QString::fromLatin1(p.unidade);
            st.execute();
        }
        for (const Ordem& o : kOrdens) {
            db::Statement st(banco(),
                             "INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, CLIENTE, VEICULO, STATUS, EMISSAO, "
                             "DATA_FECHAMENTO, TIPO_ORDEM_SERVICO_MECANICA, DESCRICAO, EMISSAO_CRIPTOGRAFADO) "
                             "VALUES (1, :N, :C, :V, :S, :E, :F, :T, 'REVISAO', 'X')");
            st.param("N") = o.numero;
            st.param("C") = o.cliente;
            st.param("V") = o.veiculo;
            st.param("S") = QString::fromUtf8(o.status);
            st.param("E") = o.emissao;
            st.param("F") = o.fechamento.isValid() ? db::Value(o.fechamento) : db::Value();
            st.param("T") = QString::fromLatin1(o.tipo);
            st.execute();
            for (const Item& i : o.itens) {
                // The line keeps an old copy of the description: the list shows the registration's.
                db::Statement it(banco(),
                                 "INSERT INTO MOV_IT_ORDEM_SERVICO (EMPRESA, NUMERO, SEQ, PRODUTO, CODIGO_BARRA, "
                                 "QUANTIDADE, VALOR, TOTAL, VALOR_ORIGINAL, DESCRICAO_PRODUTO, UNIDADE_PRODUTO, "
                                 "DATA_INCLUSAO) VALUES (1, :N, :S, :P, :B, :Q, :V, :T, :V, 'COPIA ANTIGA', 'XX', :D)");
                it.param("N") = o.numero;
                it.param("S") = i.seq;
                it.param("P") = i.produto;
                it.param("B") = QString::fromLatin1(i.codigo_barra);
                it.param("Q") = i.quantidade;
                it.param("V") = i.valor;
                it.param("T") = i.quantidade * i.valor;
                it.param("D") = o.emissao;
                it.execute();
            }
            // Written last, whatever the item triggers made of it.
            db::Statement total(banco(), "UPDATE MOV_ORDEM_SERVICO SET TOTAL_ORDEM_SERVICO = :T WHERE EMPRESA = 1 "
                                         "AND NUMERO = :N");
            total.param("T") = o.total;
            total.param("N") = o.numero;
            total.execute();
        }
    }

    static bool listada(const Ordem& o) {
        for (const char* s : {"Aberta", "Cancelada", "Fechada", "Faturada"}) {
            if (QString::fromUtf8(o.status) == QLatin1String(s)) {
                return true;
            }
        }
        return false;
    }

    // The orders the list should show, newest first (highest number first within a day).
    static std::vector<const Ordem*> esperadas(const std::function<bool(const Ordem&)>& filtro) {
        std::vector<const Ordem*> r;
        for (const Ordem& o : kOrdens) {
            if (listada(o) && filtro(o)) {
                r.push_back(&o);
            }
        }
        std::sort(r.begin(), r.end(), [](const Ordem* a, const Ordem* b) {
            return a->emissao != b->emissao ? a->emissao > b->emissao : a->numero > b->numero;
        });
        return r;
    }

    static QStringList numeros(const std::vector<const Ordem*>& ordens) {
        QStringList r;
        for (const Ordem* o : ordens) {
            r << QString::number(o->numero);
        }
        return r;
    }

    static QStringList linhasGrade(const QTableView* grade) {
        QStringList r;
        const QAbstractItemModel* m = grade->model();
        for (int i = 0; m && i < m->rowCount(); ++i) {
            QStringList celulas;
            for (int c = 0; c < m->columnCount(); ++c) {
                celulas << m->index(i, c).data().toString();
            }
            r << celulas.join(u'|');
        }
        return r;
    }

    static void filtra(Driver& d) {
        d.clica(QStringLiteral("btnfiltrar"));
        // The wait window has gone and the lookup is the active window again, as on a desktop.
        QCoreApplication::processEvents();
        Driver{d.janela()};
    }

    static int contaLinhas(const QTableView* grade) { return grade->model() ? grade->model()->rowCount() : 0; }

    static const Produto& produto(int codigo) {
        return *std::find_if(kProdutos.begin(), kProdutos.end(), [codigo](const Produto& p) { return p.codigo == codigo; });
    }

    // The item list of an order as the grid shows it, first column the product's code.
    static QStringList itens(const Ordem& o) {
        std::vector<Item> emSequencia = o.itens;
        std::sort(emSequencia.begin(), emSequencia.end(), [](const Item& a, const Item& b) { return a.seq < b.seq; });
        QStringList r;
        for (const Item& i : emSequencia) {
            const Produto& p = produto(i.produto);
            r << QStringList{QString::number(i.produto), QString::fromLatin1(p.descricao), QString::fromLatin1(p.unidade),
                             QLocale(QLocale::Portuguese, QLocale::Brazil).toString(i.quantidade, 'f', 3),
                             reais(i.valor), reais(i.quantidade * i.valor)}
                     .join(u'|');
        }
        return r;
    }

    static QString ordemNaGrade(const Ordem& o) {
        const auto data = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
        const bool primeiro = o.veiculo == 1;
        return QStringList{QString::number(o.numero), data(o.emissao), data(o.fechamento), QString::number(o.cliente),
                           kClientes.at(o.cliente), primeiro ? QStringLiteral("ABC1234") : QStringLiteral("XYZ9876"),
                           primeiro ? QStringLiteral("GOL 1.0") : QStringLiteral("UNO MILLE"), reais(o.total)}
            .join(u'|');
    }
};

// Each filter alone, and some together, list the matching orders with one of the four status
// words, newest first; none matching gives the plain message and both lists empty.
TEST_F(HistoricoOrdemServicoTest, FiltersListTheMatchingOrdersNewestFirst) {
    struct Caso {
        const char* nome;
        std::function<void(Driver&)> filtra;
        std::function<bool(const Ordem&)> aceita;
    };
    const auto escolhe = [](Driver& d, const QString& caixa, const QString& lista, const QString& item) {
        d.clica(caixa);
        d.controle<QComboBox>(lista)->setCurrentText(item);
    };
    const Caso casos[] = {
        {"no filter", [](Driver&) {}, [](const Ordem&) { return true; }},
        {"emission dates",
         [](Driver& d) {
             d.clica(QStringLiteral("cbfiltrar_data_emissao"));
             d.digita(QStringLiteral("edtdata_inicial_emissao"), QStringLiteral("01/03/2025"));
             d.digita(QStringLiteral("edtdata_final_emissao"), QStringLiteral("05/03/2025"));
         },
         [](const Ordem& o) { return o.emissao >= QDate(2025, 3, 1) && o.emissao <= QDate(2025, 3, 5); }},
        {"closing dates",
         [](Driver& d) {
             d.clica(QStringLiteral("cbfiltrar_data_fechamento"));
             d.digita(QStringLiteral("edtdata_inicial_fechamento"), QStringLiteral("01/01/2025"));
             d.digita(QStringLiteral("edtdata_final_fechamento"), QStringLiteral("28/02/2025"));
         },
         [](const Ordem& o) { return o.fechamento.isValid() && o.fechamento <= QDate(2025, 2, 28); }},
        {"customer",
         [](Driver& d) {
             d.clica(QStringLiteral("cbfiltrar_cliente"));
             d.digita(QStringLiteral("edtcliente"), QStringLiteral("31"));
         },
         [](const Ordem& o) { return o.cliente == 31; }},
        {"vehicle",
         [](Driver& d) {
             d.clica(QStringLiteral("cbfiltrar_veiculo"));
             d.digita(QStringLiteral("edtveiculo"), QStringLiteral("2"));
         },
         [](const Ordem& o) { return o.veiculo == 2; }},
        {"type",
         [&](Driver& d) {
             escolhe(d, QStringLiteral("cbfiltrar_tipo_ordem_servico"), QStringLiteral("cbtipo_ordem_servico"),
                     QStringLiteral("Garantia"));
         },
         [](const Ordem& o) { return o.tipo == std::string("Garantia"); }},
        {"status",
         [&](Driver& d) {
             escolhe(d, QStringLiteral("cbfiltrar_status_ordem_servico"), QStringLiteral("cbstatus_ordem_servico"),
                     QStringLiteral("Faturada"));
         },
         [](const Ordem& o) { return o.status == std::string("Faturada"); }},
        {"customer and vehicle",
         [](Driver& d) {
             d.clica(QStringLiteral("cbfiltrar_cliente"));
             d.digita(QStringLiteral("edtcliente"), QStringLiteral("32"));
             d.clica(QStringLiteral("cbfiltrar_veiculo"));
             d.digita(QStringLiteral("edtveiculo"), QStringLiteral("1"));
         },
         [](const Ordem& o) { return o.cliente == 32 && o.veiculo == 1; }},
        {"nothing matches",
         [&](Driver& d) {
             d.clica(QStringLiteral("cbfiltrar_cliente"));
             d.digita(QStringLiteral("edtcliente"), QStringLiteral("32"));
             escolhe(d, QStringLiteral("cbfiltrar_status_ordem_servico"), QStringLiteral("cbstatus_ordem_servico"),
                     QStringLiteral("Cancelada"));
         },
         [](const Ordem& o) { return o.cliente == 32 && o.status == std::string("Cancelada"); }},
    };
    auto j = criaTela(kTela);
    ASSERT_NE(j, nullptr);
    Driver d(j.get());
    const auto* ordens = d.controle<QTableView>(QStringLiteral("dbordem_servico"));
    const auto* itensGrade = d.controle<QTableView>(QStringLiteral("dbit_ordem_servico"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        d.clica(QStringLiteral("btnlimpar"));
        c.filtra(d);
        mensagens();
        filtra(d);
        const std::vector<const Ordem*> e = esperadas(c.aceita);
        if (e.empty()) {
            EXPECT_EQ(mensagens(), QStringList{kSemDados});
            EXPECT_EQ(contaLinhas(ordens), 0);
            EXPECT_EQ(contaLinhas(itensGrade), 0);
            continue;
        }
        EXPECT_TRUE(mensagens().isEmpty());
        EXPECT_EQ(textosColuna(ordens, 0), numeros(e));
        // The first order is highlighted, its items loaded, and the focus on the order list.
        EXPECT_EQ(ordens->currentIndex().row(), 0);
        EXPECT_EQ(linhasGrade(itensGrade), itens(*e.front()));
        EXPECT_EQ(d.focado(), QStringLiteral("dbordem_servico"));
    }
    // The "Aguardando Peça" order is in the table all the same.
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_ORDEM_SERVICO WHERE STATUS = 'Aguardando Peça'")),
              QStringList{QStringLiteral("1")});
}

// Moving down the order list and back up reloads the items of each order in their sequence,
// an order without items shows an empty list, and each order row shows its columns.
TEST_F(HistoricoOrdemServicoTest, MovingThroughTheOrdersReloadsTheirItems) {
    auto j = criaTela(kTela);
    Driver d(j.get());
    filtra(d);
    const auto* ordens = d.controle<QTableView>(QStringLiteral("dbordem_servico"));
    const auto* itensGrade = d.controle<QTableView>(QStringLiteral("dbit_ordem_servico"));
    const std::vector<const Ordem*> e = esperadas([](const Ordem&) { return true; });
    QStringList linhasEsperadas;
    for (const Ordem* o : e) {
        linhasEsperadas << ordemNaGrade(*o);
    }
    EXPECT_EQ(linhasGrade(ordens), linhasEsperadas);
    const auto confere = [&](std::size_t i) {
        SCOPED_TRACE(e[i]->numero);
        EXPECT_EQ(ordens->currentIndex().row(), static_cast<int>(i));
        EXPECT_EQ(linhasGrade(itensGrade), itens(*e[i]));
    };
    EXPECT_TRUE(std::any_of(e.begin(), e.end(), [](const Ordem* o) { return o->itens.empty(); }));
    d.foca(QStringLiteral("dbordem_servico"));
    confere(0);
    for (std::size_t i = 1; i < e.size(); ++i) {
        d.tecla(Qt::Key_Down);
        confere(i);
    }
    for (std::size_t i = e.size() - 1; i-- > 0;) {
        d.tecla(Qt::Key_Up);
        confere(i);
    }
    // "Limpar" empties both lists until the next "Filtrar".
    d.clica(QStringLiteral("btnlimpar"));
    EXPECT_EQ(contaLinhas(ordens), 0);
    EXPECT_EQ(contaLinhas(itensGrade), 0);
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltrar_data_emissao"));
}

// A filter ticked without its value is refused with its message and focus, and the lists keep
// what they showed.
TEST_F(HistoricoOrdemServicoTest, FiltersTickedWithoutTheirValueAreRefused) {
    struct Caso {
        const char* caixa;
        const char* campo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"cbfiltrar_data_emissao", "edtdata_inicial_emissao",
         "Atenção: Data Inicial da Emissão não Informado ou Inválido. Verifique..."},
        {"cbfiltrar_data_fechamento", "edtdata_inicial_fechamento",
         "Atenção: Data Inicial do Fechamento não Informado ou Inválido. Verifique..."},
        {"cbfiltrar_cliente", "edtcliente", "Atenção: Cliente não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_veiculo", "edtveiculo", "Atenção: Veículo não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_tipo_ordem_servico", "cbtipo_ordem_servico",
         "Atenção: Tipo da Ordem de Serviço não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_status_ordem_servico", "cbstatus_ordem_servico",
         "Atenção: Status da Ordem de Serviço não Informado. Preencha o Campo para Continuar..."},
    };
    auto j = criaTela(kTela);
    Driver d(j.get());
    const auto* ordens = d.controle<QTableView>(QStringLiteral("dbordem_servico"));
    const auto* itensGrade = d.controle<QTableView>(QStringLiteral("dbit_ordem_servico"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caixa);
        d.clica(QStringLiteral("btnlimpar"));
        filtra(d);
        const QStringList antes = linhasGrade(ordens);
        const QStringList itensAntes = linhasGrade(itensGrade);
        ASSERT_FALSE(antes.isEmpty());
        d.clica(QString::fromLatin1(c.caixa));
        EXPECT_TRUE(d.visivel(QString::fromLatin1(c.campo)));
        mensagens();
        filtra(d);
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.campo));
        EXPECT_EQ(linhasGrade(ordens), antes);
        EXPECT_EQ(linhasGrade(itensGrade), itensAntes);
    }
    // A person who is no customer is refused on leaving the field.
    d.clica(QStringLiteral("btnlimpar"));
    d.clica(QStringLiteral("cbfiltrar_cliente"));
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("33"));
    mensagens();
    d.foca(QStringLiteral("cbfiltrar_data_emissao"));
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Atenção: CARLOS PECAS não está configurado como Cliente. Verifique...")});
    EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QString());
}

// The customer lookup receives the vehicle chosen, the vehicle lookup the customer ticked; both
// are 0 again afterwards, and the code answered fills the field and its description.
TEST_F(HistoricoOrdemServicoTest, CustomerAndVehicleLookupsNarrowEachOther) {
    struct Caso {
        const char* nome;
        const char* veiculo;  // typed before, or none
        const char* cliente;
        bool cliente_marcado;
        const char* consulta;  // the lookup opened
        const char* abre;      // button, or "F4:<field>"
        int resposta;
        int veiculo_recebido;
        int cliente_recebido;
        const char* texto_recebido;
        const char* campo;
        const char* codigo;
        const char* descricao;
    };
    const Caso casos[] = {
        {"vehicle only", "1", nullptr, false, "frmcons_cliente_veiculo", "sbcliente", 31, 1, 0, "ABC1234 - GOL 1.0",
         "cliente", "31", "ANA OFICINA"},
        {"no vehicle", nullptr, nullptr, false, "frmcons_cliente_veiculo", "sbcliente", 32, 0, 0, "", "cliente", "32",
         "BETO MOTORISTA"},
        {"customer only", nullptr, "32", true, "frmcons_veiculo_oficina", "sbveiculo", 2, 0, 32, "", "veiculo", "2",
         "XYZ9876 - UNO MILLE"},
        {"customer box unticked", nullptr, nullptr, false, "frmcons_veiculo_oficina", "F4:edtveiculo", 1, 0, 0, "",
         "veiculo", "1", "ABC1234 - GOL 1.0"},
        {"vehicle by F4", "2", nullptr, false, "frmcons_cliente_veiculo", "F4:edtcliente", 31, 2, 0,
         "XYZ9876 - UNO MILLE", "cliente", "31", "ANA OFICINA"},
        {"a code without a row", nullptr, "31", true, "frmcons_veiculo_oficina", "sbveiculo", 999, 0, 31, "", "veiculo",
         "", ""},
    };
    auto j = criaTela(kTela);
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        d.clica(QStringLiteral("btnlimpar"));
        if (c.veiculo) {
            d.clica(QStringLiteral("cbfiltrar_veiculo"));
            d.digita(QStringLiteral("edtveiculo"), QString::fromLatin1(c.veiculo));
            d.foca(QStringLiteral("cbfiltrar_data_emissao"));
        }
        if (c.cliente_marcado) {
            d.clica(QStringLiteral("cbfiltrar_cliente"));
            d.digita(QStringLiteral("edtcliente"), QString::fromLatin1(c.cliente));
            d.foca(QStringLiteral("cbfiltrar_data_emissao"));
        }
        const QString campo = QString::fromLatin1(c.campo);
        if (!d.visivel(QStringLiteral("edt") + campo)) {
            d.clica(QStringLiteral("cbfiltrar_") + campo);
        }
        ConsultaGravada consulta(QString::fromLatin1(c.consulta), c.resposta);
        const QString abre = QString::fromLatin1(c.abre);
        if (abre.startsWith(QLatin1String("F4:"))) {
            d.foca(abre.mid(3));
            d.tecla(Qt::Key_F4);
        } else {
            d.clica(abre);
        }
        EXPECT_EQ(consulta.aberturas, 1);
        EXPECT_EQ(consulta.veiculo, c.veiculo_recebido);
        EXPECT_EQ(consulta.cliente, c.cliente_recebido);
        EXPECT_EQ(consulta.texto, QString::fromLatin1(c.texto_recebido));
        EXPECT_EQ(veiculo_selecionado, 0);
        EXPECT_EQ(cliente_selecionado, 0);
        EXPECT_EQ(d.texto(QStringLiteral("edt") + campo), QString::fromLatin1(c.codigo));
        const QString descricao =
            campo == QLatin1String("cliente") ? QStringLiteral("edtnome_cliente") : QStringLiteral("edtdescricao_veiculo");
        EXPECT_EQ(d.texto(descricao), QString::fromLatin1(c.descricao));
    }
}

// The item list's first column by how the company codes its products.
TEST_F(HistoricoOrdemServicoTest, FirstItemColumnFollowsTheCompanyCodes) {
    struct Caso {
        const char* referencia;
        const char* tipo_codigo;  // or null
        const char* titulo;
        bool codigo_barra;
    };
    const Caso casos[] = {
        {"2", "Simples", "Referência", true},  {"1", "Simples", "Código Barra", true},
        {"1", "Grade", "Código Barra", true},  {"1", "Nº Série", "Número Série", true},
        {"1", nullptr, "Produto", false},
    };
    // The vehicle's newest order has items.
    const Ordem& ordem = *esperadas([](const Ordem& o) { return o.veiculo == 1; }).front();
    ASSERT_FALSE(ordem.itens.empty());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        db::Statement st(banco(), "UPDATE CAD_EMPRESA SET USA_REFERENCIA_COMPRA_VENDA = :R, TIPO_CODIGO_BARRAS = :T "
                                  "WHERE CADASTRO = 1");
        st.param("R") = QString::fromLatin1(c.referencia);
        st.param("T") = c.tipo_codigo ? db::Value(QString::fromUtf8(c.tipo_codigo)) : db::Value();
        st.execute();
        dm->qryempresa.refresh();
        auto j = criaTela(kTela);
        Driver d(j.get());
        d.clica(QStringLiteral("cbfiltrar_veiculo"));
        d.digita(QStringLiteral("edtveiculo"), QStringLiteral("1"));
        filtra(d);
        const auto* itensGrade = d.controle<QTableView>(QStringLiteral("dbit_ordem_servico"));
        ASSERT_NE(itensGrade->model(), nullptr);
        EXPECT_EQ(itensGrade->model()->headerData(0, Qt::Horizontal).toString(), QString::fromUtf8(c.titulo));
        std::vector<Item> emSequencia = ordem.itens;
        std::sort(emSequencia.begin(), emSequencia.end(), [](const Item& a, const Item& b) { return a.seq < b.seq; });
        QStringList primeira;
        for (const Item& i : emSequencia) {
            primeira << (c.codigo_barra ? QString::fromLatin1(i.codigo_barra) : QString::number(i.produto));
        }
        EXPECT_EQ(textosColuna(itensGrade, 0), primeira);
    }
}

}  // namespace historico_ordem_servico_teste
}  // namespace zx::test
