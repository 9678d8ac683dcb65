// The service-order, vehicle, customers-of-vehicle and model lookups over a real database,
// worked through their windows: the status filters (late orders among them), the opening page
// and its paging back, the typing rule, the CSV of every row of the query, the vehicle's
// customers handing over to the person lookup, and the vehicle lookup's customer and F11.

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/uglobal.h"
#include "forms/estado_consulta.h"
#include "platform/ui/modelo_grade.h"
#include "registrations/consultas/consultas.h"
#include "sales/importacao_nota.h"
#include "service_orders/telas_ordem_servico.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDate>
#include <QDialog>
#include <QTableView>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace zx {
namespace {

using test::Driver;

class ConsultasOrdemServicoTest : public test::JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        registra_telas_ordem_servico();
        consultas::registra_telas();
        filtro_relatorio.clear();
        texto_retorno.clear();
        cliente_selecionado = 0;
        veiculo_selecionado = 0;
        mostra_botao_novo_consulta = false;
    }

    // Customer 500 + n named "NOME nn".
    void cliente(int n, const QString& nome = {}) {
        executa(QStringLiteral(
                    "UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, CLI_INATIVO) "
                    "VALUES (%1, '%2', '2', '1') MATCHING (CADASTRO)")
                    .arg(500 + n)
                    .arg(nome.isEmpty() ? QStringLiteral("NOME %1").arg(n, 2, 10, QLatin1Char('0'))
                                        : nome)
                    .toStdString());
    }
    // Order n of customer 500 + n (its own customer unless given), emitted `dias` days ago.
    void ordem(int n, int dias = 0, const QString& status = QStringLiteral("Aberta"), int cli = 0,
               const QString& descricao = {}, int veiculo = 0, int empresa = 1) {
        const int c = cli ? cli : n;
        cliente(c);
        executa(
            QStringLiteral(
                "INSERT INTO MOV_ORDEM_SERVICO (EMPRESA, NUMERO, DESCRICAO, EMISSAO, "
                "EMISSAO_CRIPTOGRAFADO, PREVISAO_ENTREGA, PRIORIDADE, CLIENTE, ATENDENTE, STATUS, "
                "FORMA_COBRANCA, UTILIZAR_PRECO_PROMOCAO, VEICULO) "
                "VALUES (%1, %2, '%3', '%4', 'X', '%4', 'Normal', %5, %5, '%6', 'Faturado', '1', "
                "%7)")
                .arg(empresa)
                .arg(n)
                .arg(descricao.isEmpty() ? QStringLiteral("SERVICO %1").arg(n) : descricao)
                .arg(QDate::currentDate().addDays(-dias).toString(Qt::ISODate))
                .arg(500 + c)
                .arg(status)
                .arg(veiculo ? QString::number(veiculo) : QStringLiteral("NULL"))
                .toStdString());
    }
    void veiculo(int n, const QString& placa, bool inativo = false, int empresa = 1) {
        executa(
            QStringLiteral("INSERT INTO CAD_VEICULO (EMPRESA, CADASTRO, DESCRICAO, PLACA, INATIVO) "
                           "VALUES (%1, %2, 'VEICULO %2', '%3', '%4')")
                .arg(empresa)
                .arg(n)
                .arg(placa)
                .arg(inativo ? QStringLiteral("2") : QStringLiteral("1"))
                .toStdString());
    }
    void segundaEmpresa() {
        executa(
            "INSERT INTO CAD_EMPRESA (CADASTRO, NOME, FANTASIA, BANCO_EM_USO) VALUES (2, 'FILIAL', "
            "'FILIAL', '1')");
    }

    // A column of the grid, top down.
    static QStringList coluna(QWidget* j, const char* campo) {
        auto* grade = j->findChild<QTableView*>(QStringLiteral("dbconsulta"));
        auto* m = static_cast<ui::ModeloGrade*>(grade->model());
        const int c = m->colunaDoCampo(campo);
        QStringList l;
        for (int i = 0; i < m->rowCount(); ++i) {
            l << m->index(i, c).data().toString().trimmed();
        }
        return l;
    }
    static QStringList numeros(QWidget* j) { return coluna(j, "CADASTRO"); }
    static QStringList faixa(int de, int ate) {
        QStringList l;
        for (int n = de; n <= ate; ++n) {
            l << QString::number(n);
        }
        return l;
    }
    static QString atual(QWidget* j) {
        auto* grade = j->findChild<QTableView*>(QStringLiteral("dbconsulta"));
        auto* m = static_cast<ui::ModeloGrade*>(grade->model());
        return m->index(grade->currentIndex().row(), m->colunaDoCampo("CADASTRO"))
            .data()
            .toString()
            .trimmed();
    }
    // A character typed on the grid, the prompt completed with `resto`.
    static void digita(QWidget* j, char primeira, const QString& resto) {
        test::comJanelas(
            [&] {
                QTest::keyClick(j->findChild<QTableView*>(QStringLiteral("dbconsulta")), primeira);
            },
            {[&](Driver& p) {
                QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")), resto);
                p.tecla(Qt::Key_Return);
            }});
    }
};

// Every status filter through its radio button; a replaced version ("Alterada") never shows, and
// "Atrasadas" are the open orders emitted more than 15 days ago.
TEST_F(ConsultasOrdemServicoTest, StatusFiltersAndLateOrders) {
    ordem(1, 16);
    ordem(2, 15);
    ordem(3, 30, QStringLiteral("Fechada"));
    ordem(4, 20, QStringLiteral("Alterada"));
    ordem(5, 40, QStringLiteral("Cancelada"));
    ordem(6, 2, QStringLiteral("Faturada"));
    ordem(7, 17);
    struct Caso {
        const char* radio;
        QStringList esperadas;
    };
    const Caso casos[] = {
        {"rgstatus_1", {"1", "2", "7"}}, {"rgstatus_2", {"5"}},
        {"rgstatus_3", {"6"}},           {"rgstatus_4", {"3"}},
        {"rgstatus_5", {"1", "7"}},      {"rgstatus_0", {"1", "2", "3", "5", "6", "7"}},
    };
    auto j = criaTela(QStringLiteral("frmcons_ordem_servico"));
    Driver d(j.get());
    EXPECT_TRUE(d.controle<QAbstractButton>(QStringLiteral("rgstatus_0"))->isChecked());
    EXPECT_EQ(numeros(j.get()), (QStringList{"1", "2", "3", "5", "6", "7"}));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.radio);
        d.clica(QString::fromLatin1(c.radio));
        EXPECT_EQ(numeros(j.get()), c.esperadas);
        EXPECT_EQ(d.focado(), QStringLiteral("dbconsulta"));
    }
    // A filter holds through a search: the customer of the 15-day order is no late one.
    d.clica(QStringLiteral("rgstatus_5"));
    digita(j.get(), 'n', QStringLiteral("OME 02"));
    EXPECT_EQ(numeros(j.get()), QStringList{"7"});
    EXPECT_EQ(test::mensagens(), QStringList());
}

// The opening shows the 19 highest numbers standing on the highest; Up from the first of them
// reads backwards, finds fewer than 19 and rebuilds the list from the first order.
TEST_F(ConsultasOrdemServicoTest, OpensOnThe19HighestAndRebuildsAShortDescendingListFromTheFirst) {
    for (int n = 1; n <= 25; ++n) {
        ordem(n);
    }
    segundaEmpresa();
    ordem(90, 0, QStringLiteral("Aberta"), 1, {}, 0, 2);
    texto_retorno = QStringLiteral("3");
    auto j = criaTela(QStringLiteral("frmcons_ordem_servico"));
    Driver d(j.get());
    EXPECT_EQ(numeros(j.get()), faixa(7, 25));
    EXPECT_EQ(atual(j.get()), QStringLiteral("25"));
    EXPECT_EQ(ordem_consulta, QStringLiteral("Crescente"));
    EXPECT_FALSE(d.visivel(QStringLiteral("btnnovo")));
    EXPECT_FALSE(d.visivel(QStringLiteral("cbequipamento")));
    // Without the equipment search F4 ticks nothing.
    d.tecla(Qt::Key_F4);
    EXPECT_FALSE(d.controle<QCheckBox>(QStringLiteral("cbequipamento"))->isChecked());
    EXPECT_EQ(numeros(j.get()), faixa(7, 25));
    for (int i = 0; i < 19; ++i) {
        d.tecla(Qt::Key_Up);
    }
    EXPECT_EQ(numeros(j.get()), faixa(1, 25));
    EXPECT_EQ(ordem_consulta, QStringLiteral("Decrescente"));
    // Enter answers the row.
    QTest::keyClick(d.controle<QTableView>(QStringLiteral("dbconsulta")), Qt::Key_Return);
    EXPECT_EQ(codigo_retorno, 1);
}

// A typed letter searches the customer whatever box was ticked; a digit the number unless the
// date is searched. Case by case from a fresh window.
TEST_F(ConsultasOrdemServicoTest, ALetterSwitchesToTheCustomerSearch) {
    for (int n = 1; n <= 30; ++n) {
        ordem(n, 40 - n);
    }
    struct Caso {
        const char* nome;
        int tecla_antes;  // 0: none
        bool equipamento;
        char primeira;
        const char* resto;
        const char* caixa;  // ticked afterwards, "" none
        const char* primeira_linha;
    };
    const Caso casos[] = {
        {"letter from the number", 0, false, 'n', "OME 20", "cbcliente", "20"},
        {"letter from the date", Qt::Key_F3, false, 'n', "OME 12", "cbcliente", "12"},
        {"letter from the equipment", Qt::Key_F4, true, 'n', "OME 05", "cbcliente", "5"},
        {"digit from the customer", Qt::Key_F2, false, '1', "7", "", "17"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        filtro_relatorio = c.equipamento ? QStringLiteral("EQUIPAMENTO") : QString();
        auto j = criaTela(QStringLiteral("frmcons_ordem_servico"));
        Driver d(j.get());
        EXPECT_EQ(d.visivel(QStringLiteral("cbequipamento")), c.equipamento);
        if (c.tecla_antes) {
            d.tecla(c.tecla_antes);
        }
        const QString resto = QString::fromLatin1(c.resto);
        digita(j.get(), c.primeira, resto);
        for (const char* caixa : {"cbcliente", "cbemissao", "cbequipamento"}) {
            EXPECT_EQ(d.controle<QCheckBox>(QString::fromLatin1(caixa))->isChecked(),
                      std::string(caixa) == c.caixa)
                << caixa;
        }
        EXPECT_EQ(numeros(j.get()).value(0), QString::fromLatin1(c.primeira_linha));
    }
    // A digit in the date search stays there: order 10 was emitted 30 days ago.
    filtro_relatorio.clear();
    auto j = criaTela(QStringLiteral("frmcons_ordem_servico"));
    Driver d(j.get());
    d.tecla(Qt::Key_F3);
    const QString data = QDate::currentDate().addDays(-30).toString(QStringLiteral("ddMMyyyy"));
    digita(j.get(), data[0].toLatin1(), data.mid(1));
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbemissao"))->isChecked());
    EXPECT_EQ(numeros(j.get()).value(0), QStringLiteral("10"));
    EXPECT_EQ(test::mensagens(), QStringList());
}

// "Gerar Arquivo": every row of the query, loaded packet by packet as the cursor passes the rows
// read, one line each, six fields each followed by ";", CRLF; a ";" typed in a description
// becomes "," so the columns stay in place. Read back as plain bytes.
TEST_F(ConsultasOrdemServicoTest, TheCsvHoldsEveryRowOfTheQueryOneLineEach) {
    for (int n = 1; n <= 75; ++n) {
        ordem(n, 0, QStringLiteral("Aberta"), 0,
              n == 40 ? QStringLiteral("TROCA; OLEO") : QString());
    }
    const std::filesystem::path pasta = std::filesystem::path(test::tempDir()) / "site os";
    std::filesystem::create_directories(pasta);
    executa("UPDATE CAD_EMPRESA SET DIRETORIO_ARQUIVO_SITE = '" + pasta.string() +
            "' WHERE CADASTRO = 1");
    carrega_dados_sessao();

    auto j = criaTela(QStringLiteral("frmcons_ordem_servico"));
    Driver d(j.get());
    digita(j.get(), '1', QString());
    ASSERT_EQ(numeros(j.get()).size(), 30) << "the rows come in packets";

    test::messages().answers = {true};
    d.clica(QStringLiteral("btngerar_arquivo"));
    const QString nome = QStringLiteral("ordens_servico_") +
                         QDate::currentDate().toString(QStringLiteral("dd_MM_yyyy")) +
                         QStringLiteral(".csv");
    const std::filesystem::path arquivo = pasta / nome.toStdString();
    const QStringList vistas = test::mensagens();
    ASSERT_EQ(vistas.size(), 2) << vistas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(vistas[0].contains(
        QStringLiteral("Deseja realmente gerar um arquivo CSV dos dados em tela?")));
    EXPECT_TRUE(vistas[1].endsWith(QStringLiteral("Arquivo gerado com sucesso em: ") +
                                   QString::fromStdString(arquivo.string())))
        << vistas[1].toStdString();

    std::ifstream f(arquivo, std::ios::binary);
    ASSERT_TRUE(f.good());
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::vector<std::string> linhas;
    for (std::size_t inicio = 0; inicio < bytes.size();) {
        const std::size_t fim = bytes.find("\r\n", inicio);
        ASSERT_NE(fim, std::string::npos) << "every line ends with CRLF";
        linhas.push_back(bytes.substr(inicio, fim - inicio));
        inicio = fim + 2;
    }
    ASSERT_EQ(linhas.size(), 75u);
    const std::string hoje =
        QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toStdString();
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const std::string& l = linhas[i];
        ASSERT_FALSE(l.empty());
        EXPECT_EQ(l.back(), ';') << l;
        std::vector<std::string> campos;
        std::stringstream s(l);
        for (std::string c; std::getline(s, c, ';');) {
            campos.push_back(c);
        }
        ASSERT_EQ(campos.size(), 6u) << l;
        const int n = static_cast<int>(i) + 1;
        EXPECT_EQ(campos[0], std::to_string(n));
        EXPECT_EQ(campos[1], hoje);
        EXPECT_EQ(campos[2],
                  QStringLiteral("NOME %1").arg(n, 2, 10, QLatin1Char('0')).toStdString());
        EXPECT_EQ(campos[3], n == 40 ? std::string("TROCA, OLEO") : "SERVICO " + std::to_string(n));
        EXPECT_EQ(campos[4], "");
        EXPECT_EQ(campos[5], "Aberta");
    }
    // Said "Não": nothing written.
    std::filesystem::remove(arquivo);
    test::messages().answers = {false};
    d.clica(QStringLiteral("btngerar_arquivo"));
    EXPECT_FALSE(std::filesystem::exists(arquivo));
    EXPECT_EQ(test::mensagens().size(), 1);
    // A folder that is not there: the system's error, no success.
    executa("UPDATE CAD_EMPRESA SET DIRETORIO_ARQUIVO_SITE = '" + (pasta / "nao existe").string() +
            "' WHERE CADASTRO = 1");
    carrega_dados_sessao();
    test::messages().answers = {true};
    d.clica(QStringLiteral("btngerar_arquivo"));
    const QStringList erro = test::mensagens();
    ASSERT_EQ(erro.size(), 2);
    EXPECT_TRUE(erro[1].startsWith(QStringLiteral("Erro: "))) << erro[1].toStdString();
    EXPECT_TRUE(erro[1].contains(QStringLiteral("nao existe"))) << erro[1].toStdString();
}

// The customers of a vehicle: its owners when the company keeps them, else the customers of its
// orders. Nobody there: the person lookup opens at once and its choice comes back.
TEST_F(ConsultasOrdemServicoTest, AVehicleWithoutCustomersGoesStraightToThePersonLookup) {
    veiculo(1, QStringLiteral("AAA-1111"));
    veiculo(2, QStringLiteral("BBB-2222"));
    // Vehicle 1: owned by ALFA; its orders are GAMA's (inactive) and BETA's.
    ordem(1, 0, QStringLiteral("Aberta"), 102, {}, 1);
    ordem(2, 0, QStringLiteral("Fechada"), 101, {}, 1);
    cliente(100, QStringLiteral("ALFA"));
    cliente(101, QStringLiteral("BETA"));
    cliente(102, QStringLiteral("GAMA"));
    executa("UPDATE CAD_PESSOA SET CLI_INATIVO = '2' WHERE CADASTRO = 602");
    executa(
        "INSERT INTO CAD_VEICULO_PROPRIETARIO (EMPRESA, CADASTRO, SEQ, PROPRIETARIO) VALUES (1, 1, "
        "1, 600)");
    struct Caso {
        const char* nome;
        const char* usa_proprietario;
        int veiculo;
        QStringList lista;  // empty: straight to the person lookup
    };
    const Caso casos[] = {
        {"owners", "2", 1, {"ALFA"}},
        {"customers of its orders", "1", 1, {"BETA", "GAMA"}},
        {"nobody owns it", "2", 2, {}},
        {"no order names it", "1", 2, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        executa(std::string("UPDATE CAD_EMPRESA SET USA_PROPRIETARIO_VEICULO = '") +
                c.usa_proprietario + "'");
        carrega_dados_sessao();
        veiculo_selecionado = c.veiculo;
        texto_retorno = QStringLiteral("AAA-1111 - VEICULO 1");
        codigo_retorno = -1;
        if (!c.lista.isEmpty()) {
            auto j = criaTela(QStringLiteral("frmcons_cliente_veiculo"));
            EXPECT_EQ(j->windowTitle(),
                      QStringLiteral("Consulta dos Clientes do Veículo..:  AAA-1111 - VEICULO 1"));
            Driver d(j.get());
            EXPECT_EQ(coluna(j.get(), "NOME"), c.lista);
            // The inactive customer in red.
            auto* grade = d.controle<QTableView>(QStringLiteral("dbconsulta"));
            for (int i = 0; i < grade->model()->rowCount(); ++i) {
                const bool inativo = coluna(j.get(), "NOME")[i] == QLatin1String("GAMA");
                EXPECT_EQ(grade->model()->index(i, 1).data(Qt::ForegroundRole).value<QColor>() ==
                              QColor(Qt::red),
                          inativo);
            }
            continue;
        }
        const QStringList abertas = test::comJanelas(
            [&] { abreTela(QStringLiteral("frmcons_cliente_veiculo"), nullptr); },
            {[](Driver& p) {
                 // The person lookup, over the customers, from the first: BETA chosen.
                 EXPECT_EQ(p.janela()->objectName(), QStringLiteral("frmcons_pessoa"));
                 p.foca(QStringLiteral("dbconsulta"));
                 p.tecla(Qt::Key_Down);
                 QTest::keyClick(p.controle<QTableView>(QStringLiteral("dbconsulta")),
                                 Qt::Key_Return);
             },
             [](Driver&) {}});
        EXPECT_EQ(abertas.value(0), QStringLiteral("frmcons_pessoa"));
        EXPECT_EQ(codigo_retorno, 601);
        EXPECT_TRUE(consulta_clientes);
        EXPECT_FALSE(consulta_fornecedores || consulta_vendedores || consulta_funcionarios);
        EXPECT_EQ(origem_dados, QStringLiteral("Servidor"));
    }
    EXPECT_EQ(test::mensagens(), QStringList());
}

// F5 searches the vehicle's customers by the exact CNPJ/CPF (nobody: the lookup says so); F12
// hands the choice to the person lookup and closes.
TEST_F(ConsultasOrdemServicoTest, CustomersOfAVehicleByCnpjCpfAndF12) {
    veiculo(1, QStringLiteral("AAA-1111"));
    ordem(1, 0, QStringLiteral("Aberta"), 101, {}, 1);
    ordem(2, 0, QStringLiteral("Aberta"), 102, {}, 1);
    cliente(100, QStringLiteral("ALFA"));
    cliente(101, QStringLiteral("BETA"));
    cliente(102, QStringLiteral("GAMA"));
    executa("UPDATE CAD_PESSOA SET CNPJ_CPF = '111.444.777-35' WHERE CADASTRO = 601");
    executa("UPDATE CAD_EMPRESA SET USA_PROPRIETARIO_VEICULO = '1'");
    carrega_dados_sessao();
    veiculo_selecionado = 1;
    auto j = criaTela(QStringLiteral("frmcons_cliente_veiculo"));
    Driver d(j.get());
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbnome"))->isChecked());
    EXPECT_EQ(coluna(j.get(), "NOME"), (QStringList{"BETA", "GAMA"}));
    d.tecla(Qt::Key_F5);
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbcnpj_cpf"))->isChecked());
    QString tipo;
    test::comJanelas(
        [&] { QTest::keyClick(d.controle<QTableView>(QStringLiteral("dbconsulta")), '1'); },
        {[&](Driver& p) {
            tipo = tipo_campo_consulta;
            QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")),
                             QStringLiteral("1144477735"));
            p.tecla(Qt::Key_Return);
        }});
    EXPECT_EQ(tipo, QStringLiteral("cnpj"));
    EXPECT_EQ(coluna(j.get(), "NOME"), QStringList{"BETA"});
    EXPECT_EQ(test::mensagens(), QStringList());
    digita(j.get(), '5', QStringLiteral("2998224725"));
    EXPECT_EQ(coluna(j.get(), "NOME"), QStringList());
    EXPECT_EQ(
        test::mensagens(),
        QStringList{QStringLiteral("Atenção: CNPJ / CPF da Pessoa Inexistente. Verifique...")});

    codigo_retorno = -1;
    const QStringList abertas = test::comJanelas(
        [&] { d.tecla(Qt::Key_F12); }, {[](Driver& p) {
            QTest::keyClick(p.controle<QTableView>(QStringLiteral("dbconsulta")), Qt::Key_Return);
        }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmcons_pessoa")});
    EXPECT_EQ(codigo_retorno, 600) << "the person lookup's first customer";
    EXPECT_FALSE(j->isVisible());
}

// The sales invoice's service-order import opens this lookup by name on its number's button and
// shows the order chosen there.
TEST_F(ConsultasOrdemServicoTest, TheInvoiceImportPicksAnOrderHere) {
    registra_tela_importacao_ordem_servico();
    for (int n = 1; n <= 5; ++n) {
        ordem(n, 0, QStringLiteral("Fechada"));
    }
    cliente_selecionado = 501;
    modelo_documento_fiscal = QStringLiteral("NFe");
    auto j = criaTela(QStringLiteral("frmmov_nota_fiscal_venda_importacao_ordem_servico"));
    ASSERT_NE(j, nullptr);
    Driver d(j.get());
    QString filtro;
    const QStringList abertas = test::comJanelas(
        [&] { d.clica(QStringLiteral("sbnumero_ordem_servico")); }, {[&](Driver& p) {
            filtro = filtro_relatorio;
            EXPECT_EQ(numeros(p.janela()), faixa(1, 5));
            p.foca(QStringLiteral("dbconsulta"));
            p.tecla(Qt::Key_Up);
            p.tecla(Qt::Key_Return);
        }});
    EXPECT_EQ(abertas, QStringList{QStringLiteral("frmcons_ordem_servico")});
    EXPECT_EQ(filtro, QStringLiteral("CLIENTE"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnumero_ordem_servico")), QStringLiteral("4"));
    EXPECT_EQ(filtro_relatorio, QString());
}

// The vehicle lookup: a customer's vehicles are those of its orders; F11 lists the company's
// vehicles and leaves cliente_selecionado at 0, and again restores the customer; F12 adds the
// inactive ones, in red; a search text matching fewer than 19 vehicles is dropped at the opening.
TEST_F(ConsultasOrdemServicoTest, VehicleLookupCustomerF11AndInactive) {
    segundaEmpresa();
    veiculo(1, QStringLiteral("AAA-0001"));
    veiculo(2, QStringLiteral("AAA-0002"));
    veiculo(3, QStringLiteral("AAA-0003"));
    veiculo(4, QStringLiteral("AAA-0004"), true);
    veiculo(5, QStringLiteral("AAA-0005"), false, 2);
    ordem(1, 0, QStringLiteral("Aberta"), 1, {}, 2);
    ordem(2, 0, QStringLiteral("Fechada"), 1, {}, 3);
    ordem(3, 0, QStringLiteral("Aberta"), 2, {}, 1);

    cliente_selecionado = 501;
    texto_retorno = QStringLiteral("ZZZ-9999");
    auto j = criaTela(QStringLiteral("frmcons_veiculo_oficina"));
    Driver d(j.get());
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbplaca"))->isChecked());
    EXPECT_TRUE(d.visivel(QStringLiteral("cblistar_todos")));
    EXPECT_EQ(numeros(j.get()), (QStringList{"2", "3"}));
    struct Passo {
        int tecla;
        QStringList lista;
        int cliente;
    };
    const Passo passos[] = {
        {Qt::Key_F11, {"1", "2", "3"}, 0},
        {Qt::Key_F12, {"1", "2", "3", "4"}, 0},
        {Qt::Key_F11, {"2", "3"}, 501},
        {Qt::Key_F11, {"1", "2", "3", "4"}, 0},
    };
    for (const auto& p : passos) {
        d.tecla(p.tecla);
        EXPECT_EQ(numeros(j.get()), p.lista);
        EXPECT_EQ(cliente_selecionado, p.cliente);
    }
    auto* grade = d.controle<QTableView>(QStringLiteral("dbconsulta"));
    EXPECT_EQ(grade->model()->index(3, 1).data(Qt::ForegroundRole).value<QColor>(),
              QColor(Qt::red));
    EXPECT_NE(grade->model()->index(0, 1).data(Qt::ForegroundRole).value<QColor>(),
              QColor(Qt::red));
    // The plate is asked for by its own kind.
    QString tipo;
    test::comJanelas([&] { QTest::keyClick(grade, 'a'); }, {[&](Driver& p) {
                         tipo = tipo_campo_consulta;
                         QTest::keyClicks(p.achaControle(QStringLiteral("edtprocura")),
                                          QStringLiteral("AA0003"));
                         p.tecla(Qt::Key_Return);
                     }});
    EXPECT_EQ(tipo, QStringLiteral("placa"));
    EXPECT_EQ(numeros(j.get()).value(0), QStringLiteral("3"));
    d.clica(QStringLiteral("btnSair"));
    EXPECT_EQ(cliente_selecionado, 0) << "F11 left ticked";

    // Without a customer there is no F11.
    auto k = criaTela(QStringLiteral("frmcons_veiculo_oficina"));
    Driver dk(k.get());
    EXPECT_FALSE(dk.visivel(QStringLiteral("cblistar_todos")));
    EXPECT_EQ(numeros(k.get()), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(test::mensagens(), QStringList());
}

// The model lookup: the company's models with their brand, by model and by brand.
TEST_F(ConsultasOrdemServicoTest, ModelLookupByModelAndBrand) {
    executa(
        "INSERT INTO CAD_MARCA_VEICULO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, 1, "
        "'ZETA', '1')");
    executa(
        "INSERT INTO CAD_MARCA_VEICULO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, 2, "
        "'ALFA', '1')");
    executa(
        "INSERT INTO CAD_MODELO_VEICULO (EMPRESA, CADASTRO, DESCRICAO, MARCA_VEICULO, INATIVO) "
        "VALUES (1, 1, 'BRAVO', 1, '1')");
    executa(
        "INSERT INTO CAD_MODELO_VEICULO (EMPRESA, CADASTRO, DESCRICAO, MARCA_VEICULO, INATIVO) "
        "VALUES (1, 2, 'CHARLIE', 2, '1')");
    texto_retorno = QStringLiteral("C");
    mostra_botao_novo_consulta = true;
    auto j = criaTela(QStringLiteral("frmcons_modelo_veiculo"));
    Driver d(j.get());
    EXPECT_TRUE(d.visivel(QStringLiteral("btnnovo")));
    EXPECT_EQ(numeros(j.get()), (QStringList{"1", "2"}));
    EXPECT_EQ(coluna(j.get(), "DESCRICAO_MARCA_VEICULO"), (QStringList{"ZETA", "ALFA"}));
    d.tecla(Qt::Key_F3);
    digita(j.get(), 'a', QString());
    EXPECT_EQ(numeros(j.get()), (QStringList{"2", "1"}));
    d.clica(QStringLiteral("btnnovo"));
    EXPECT_TRUE(novo_registro_consulta);
}

}  // namespace
}  // namespace zx
