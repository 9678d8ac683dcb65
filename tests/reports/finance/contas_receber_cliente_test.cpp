// Receivables by customer, detailed, through its window: each title with its interest to the
// day the clock gives, or the payments received, in the ten layouts the choices pick; the
// customer's cheques under its footer; the filters and the coupled choices; the month totals.
// Every printout is the preview saved as a PDF and read back by pdftotext.

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "finance/receivables/fixture_receber.h"
#include "forms/relatorio.h"
#include "reports/finance/telas_relatorios_financeiros.h"
#include "support/relatorio_teste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace zx::test {
namespace receber_cliente_detalhado_teste {

const QString kTelaReceberDetalhado = QStringLiteral("frmrel_contas_receber_por_cliente_detalhado");

// The interest the rule gives, worked here: days × 3.333 × rate ÷ 100 × balance ÷ 100, to the cent.
double jurosReceberDetalhado(int dias, double taxa, double saldo) {
    const long double j = static_cast<long double>(dias) * 3.333L * taxa / 100.0L * saldo / 100.0L;
    return std::round(static_cast<double>(j * 100.0L)) / 100.0;
}

QString dataReceberDetalhado(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

class ReceberClienteDetalhadoTest : public ContasReceberTest {
protected:
    void SetUp() override {
        ContasReceberTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        pausa_final_barra_progresso = 0;
        forms::impressora_relatorios = {};
        forms::configura_impressora_relatorios = nullptr;
        empresa("NOME = 'COMERCIAL MODELO LTDA', TIPO_PAPEL_PADRAO_IMPRESSORA = 'Folha A4'");
        relatorios_financeiros::registra_telas_relatorios_financeiros();
    }

    void cliente(int codigo, const char* nome, const std::string& mais = {}) {
        executa(
            "INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, "
            "CLI_BLOQUEAR_VENDA_DIAS_ATRASO, "
            "TRA_ENVIAR_COMUNICADO_NFE, CLI_NAO_COBRAR_JUROS_MENSAL, NOME, TIPO_CLIENTE, FONE_01, "
            "CNPJ_CPF) "
            "VALUES (" +
            std::to_string(codigo) + ", '1', '1', '1', '1', '" + nome + "', '2', '(11) 5555-" +
            std::to_string(1000 + codigo) + "', '111.222.333-" + std::to_string(10 + codigo % 90) +
            "')");
        if (!mais.empty()) {
            executa("UPDATE CAD_PESSOA SET " + mais +
                    " WHERE CADASTRO = " + std::to_string(codigo));
        }
    }
    // A title due `dias` days before today (after it when negative), worth `valor`, owing `saldo`.
    static TituloTeste tituloDe(int cliente, int numero, double valor, double saldo, int dias,
                                int diasPagamento = -1) {
        TituloTeste t;
        t.cliente = cliente;
        t.numero = numero;
        t.valor = valor;
        t.saldo = saldo;
        t.vencimento = kHoje.addDays(-dias);
        if (diasPagamento >= 0) {
            t.ultimo_pagamento = kHoje.addDays(-diasPagamento);
        }
        t.referencia = QStringLiteral("REF %1").arg(numero);
        return t;
    }
    void emissao(const TituloTeste& t, const QDate& d) {
        executa("UPDATE MOV_CONTAS_RECEBER SET EMISSAO = '" +
                d.toString(Qt::ISODate).toStdString() + "' WHERE CLIENTE = " +
                std::to_string(t.cliente) + " AND NUMERO = " + std::to_string(t.numero));
    }
    void cheque(int numero, int cliente, double valor, const char* status) {
        executa(
            "INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, CLIENTE, BANCO, CONTA, "
            "NUMERO_CHEQUE, VALOR, EMISSAO, "
            "VENCIMENTO, TITULAR, STATUS) VALUES (1, " +
            std::to_string(numero) + ", " + std::to_string(cliente) + ", 1, " +
            std::to_string(kCaixa) + ", " + std::to_string(77000 + numero) + ", " +
            std::to_string(valor) +
            ", '2024-06-01', '2024-07-01', "
            "'TITULAR DE NOME MUITO COMPRIDO " +
            std::to_string(numero) + " DA SILVA', '" + status + "')");
    }

    std::unique_ptr<QDialog> abre() { return criaTela(kTelaReceberDetalhado); }

    // "Filtrar" to the preview on A4, kept as a PDF; its text.
    QString emite(Driver& d) {
        const QString pdf = dir.filePath(QStringLiteral("receber_detalhado.pdf"));
        QFile::remove(pdf);
        const QStringList abertas = comJanelas(
            [&] { d.clica(QStringLiteral("btnfiltrar")); },
            {[](Driver& destino) {
                 destino.clica(QStringLiteral("rbVideo"));
                 destino.controle<QComboBox>(QStringLiteral("cbtipo_papel_impressora"))
                     ->setCurrentText(QStringLiteral("Folha A4"));
                 destino.clica(QStringLiteral("btnok"));
             },
             [&](Driver& p) { static_cast<report::PreviewWindow*>(p.janela())->savePdf(pdf); }});
        EXPECT_EQ(abertas, (QStringList{QStringLiteral("frmDestino"),
                                        QStringLiteral("frmvisualizacao_relatorio")}));
        const QStringList m = mensagens();
        EXPECT_TRUE(m.isEmpty()) << m.join(u'|').toStdString();
        return QFile::exists(pdf) ? report::testing::pdfText(pdf) : QString();
    }
    // "Filtrar" that stops: no window opens; the messages shown.
    QStringList recusa(Driver& d) {
        const QStringList abertas = comJanelas([&] { d.clica(QStringLiteral("btnfiltrar")); });
        EXPECT_TRUE(abertas.isEmpty());
        return mensagens();
    }
    // The top (points) of each printed word of the one-page printout, from pdftotext's boxes.
    std::vector<std::pair<QString, double>> palavrasImpressas() {
        const QString html = report::testing::runTool(
            QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), dir.filePath(QStringLiteral("receber_detalhado.pdf")),
             QStringLiteral("-")});
        static const QRegularExpression palavra(
            QStringLiteral("<word [^>]*yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
        std::vector<std::pair<QString, double>> v;
        for (auto it = palavra.globalMatch(html); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            v.emplace_back(m.captured(2), m.captured(1).toDouble());
        }
        return v;
    }
    // The top of the n-th (0-based, down the page) printing of `texto`.
    static double topo(const std::vector<std::pair<QString, double>>& palavras,
                       const QString& texto, int n) {
        std::vector<double> topos;
        for (const auto& [p, y] : palavras) {
            if (p == texto) {
                topos.push_back(y);
            }
        }
        std::sort(topos.begin(), topos.end());
        if (static_cast<std::size_t>(n) >= topos.size()) {
            ADD_FAILURE() << texto.toStdString() << " printed " << topos.size() << " times";
            return 0;
        }
        return topos[static_cast<std::size_t>(n)];
    }
    static bool tem(const QString& texto, const QStringList& campos) {
        return texto.contains(linha_impressa(campos, true));
    }
    static QRegularExpression totalGeral(const QStringList& valores) {
        QString re = QStringLiteral("T\\.O\\.T\\.A\\.L\\.\\s+G\\.E\\.R\\.A\\.L\\.\\s+==>");
        for (const QString& v : valores) {
            re += QStringLiteral("\\s+") + QRegularExpression::escape(v);
        }
        return QRegularExpression(re + QStringLiteral("(\\s|$)"));
    }
    void abertosEPagos();
    QTemporaryDir dir;
};

// The four figures of a title line, over one window: the company's rate 2,00 and 5 days of grace,
// then 10 days of grace, then "Calcular" unticked.
TEST_F(ReceberClienteDetalhadoTest, EachTitleShowsItsDaysAndInterestToToday) {
    struct Caso {
        const char* nome;
        TituloTeste titulo;
        int dias;    // days printed; 0: none
        bool cobra;  // beyond the grace (or paid in part)
        int dias_com_carencia_10;
        bool cobra_com_carencia_10;
    };
    cliente(21, "ANA DEZ DIAS");
    cliente(22, "BETO PAGOU PARTE");
    cliente(23, "CAIO QUITADO");
    cliente(24, "DORA A VENCER");
    const Caso casos[] = {
        {"ANA DEZ DIAS", tituloDe(21, 1, 1000, 1000, 10), 10, true, 10, false},
        // Paid in part 4 days ago, after the due date: 4 days, no grace.
        {"BETO PAGOU PARTE", tituloDe(22, 2, 1500, 1000, 20, 4), 4, true, 4, true},
        {"JOSE ISENTO", tituloDe(kIsento, 3, 1000, 1000, 10), 10, false, 10, false},
        // Settled 3 days ago, 10 days after its due date: days from due date to payment.
        {"CAIO QUITADO", tituloDe(23, 4, 400, 0, 10, 3), 7, false, 7, false},
        {"DORA A VENCER", tituloDe(24, 5, 250, 250, -5), 0, false, 0, false},
    };
    for (const Caso& c : casos) {
        titulo(c.titulo);
    }
    auto j = abre();
    Driver d(j.get());
    EXPECT_EQ(d.texto(QStringLiteral("edttaxa_juros_mensal")), QStringLiteral("2,00"));
    d.clica(QStringLiteral("cblistar_todos_titulos"));
    for (int carencia : {5, 10}) {
        SCOPED_TRACE(carencia);
        empresa("DIAS_ATRAZO_TAXA_JUROS_MENSAL = " + std::to_string(carencia));
        const QString texto = emite(d);
        EXPECT_TRUE(texto.contains(
            QStringLiteral("Relatório das Contas a Receber ( Todos ) por Cliente Detalhado")));
        double valor = 0, juros_total = 0, saldo_total = 0;
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            const bool cobra = carencia == 5 ? c.cobra : c.cobra_com_carencia_10;
            const int dias = carencia == 5 ? c.dias : c.dias_com_carencia_10;
            const double saldo = c.titulo.saldo;
            const double juros = cobra ? jurosReceberDetalhado(dias, 2.0, saldo) : 0.0;
            const double por_dia = cobra ? std::round(juros / dias * 1000) / 1000 : 0.0;
            const double atual = saldo > 0 ? saldo + juros : 0.0;
            QStringList l{QString::number(c.titulo.numero),
                          QStringLiteral("1"),
                          dataReceberDetalhado(c.titulo.vencimento.addDays(-30)),
                          dataReceberDetalhado(c.titulo.vencimento),
                          QString::number(c.titulo.cliente),
                          QString::fromLatin1(c.nome),
                          reais(c.titulo.valor),
                          reais(por_dia)};
            if (dias > 0) {
                l << QString::number(dias);
            }
            l << reais(juros) << reais(atual);
            EXPECT_TRUE(tem(texto, l)) << l.join(u' ').toStdString() << "\n" << texto.toStdString();
            valor += c.titulo.valor;
            juros_total += juros;
            saldo_total += atual;
        }
        EXPECT_TRUE(texto.contains(QStringLiteral("5 Parcelas")));
        EXPECT_TRUE(
            texto.contains(totalGeral({reais(valor), reais(juros_total), reais(saldo_total)})))
            << texto.toStdString();
    }
    // Without "Calcular" (a click on its caption unticks it too): no days, no interest, the
    // balance as it stands.
    QMouseEvent clique(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(d.achaControle(QStringLiteral("lbtaxa_juros_mensal")), &clique);
    EXPECT_FALSE(
        d.controle<QCheckBox>(QStringLiteral("cbcalcular_juros_por_dia_atraso"))->isChecked());
    EXPECT_FALSE(d.habilitado(QStringLiteral("edttaxa_juros_mensal")));
    const QString texto = emite(d);
    double valor = 0, saldo = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_TRUE(
            tem(texto, {QString::fromLatin1(c.nome), reais(c.titulo.valor), reais(c.titulo.saldo)}))
            << texto.toStdString();
        valor += c.titulo.valor;
        saldo += c.titulo.saldo;
    }
    EXPECT_TRUE(texto.contains(totalGeral({reais(valor), reais(0), reais(saldo)})))
        << texto.toStdString();
}

// Two customers: ANA with an open title of 200,00 and one of 100,00 settled in two payments (60,00
// and 40,00 with 1,50 of interest), BETO with an open title of 300,00. All due today: no interest.
void ReceberClienteDetalhadoTest::abertosEPagos() {
    cliente(21, "ANA PAGADORA");
    cliente(22, "BETO DEVEDOR");
    titulo(tituloDe(21, 1, 200, 200, 0));
    const TituloTeste quitado = tituloDe(21, 2, 100, 0, 0, 2);
    titulo(quitado);
    pagamento(quitado, 1, kHoje.addDays(-5), 60);
    pagamento(quitado, 2, kHoje.addDays(-2), 40, 1.5, 0);
    titulo(tituloDe(22, 3, 300, 300, 0));
}

// Each layout chosen by its row of the table: its own captions, its count noun and grand totals.
TEST_F(ReceberClienteDetalhadoTest, EachLayoutIsChosenByItsRowOfTheTable) {
    abertosEPagos();
    struct Caso {
        const char* nome;
        std::vector<const char*> cliques;  // after "Limpar"
        std::vector<const char*> presentes;
        std::vector<const char*> ausentes;
        const char* contagem;
        QStringList total;
    };
    const QStringList titulos{reais(500), reais(0), reais(500)};
    const QStringList pagos{reais(1.5), reais(0), reais(100)};
    const Caso casos[] = {
        {"qr",
         {},
         {"Nome do Cliente", "p/ Dia", "Atraso"},
         {"Telefone", "Referência", "ANA PAGADORA ==>"},
         "2 Parcelas",
         titulos},
        {"qr_sem_juros",
         {"cblistar_sem_juros"},
         {"Nome do Cliente", "Atraso"},
         {"p/ Dia", "Telefone"},
         "2 Parcelas",
         {reais(500), reais(500)}},
        {"qr_cliente",
         {"cbagrupar_cliente"},
         {"Referência", "ANA PAGADORA ==>", "1 Parcelas", "REF 1"},
         {"Telefone", "Nome do Cliente"},
         "2 Parcelas",
         titulos},
        {"qr_dia",
         {"cbagrupar_dia"},
         {"Nome do Cliente", "Venc."},
         {"Referência", "ANA PAGADORA ==>"},
         "2 Parcelas",
         titulos},
        {"qr_pago",
         {"cblistar_titulos_pagos"},
         {"Valor Título", "Forma de Pagto", "Usuário", "DINHEIRO"},
         {"CNPJ/CPF", "Referência"},
         "2 Pagamentos",
         QStringList{reais(200)} + pagos},
        {"qr_pago with CNPJ/CPF",
         {"cblistar_titulos_pagos", "cblistar_cnpj_cpf_cliente"},
         {"CNPJ/CPF", "111.222.333-31"},
         {"Usuário"},
         "2 Pagamentos",
         QStringList{reais(200)} + pagos},
        {"qr_cliente_pago",
         {"cblistar_titulos_pagos", "cbagrupar_cliente"},
         {"Forma Pagamento", "ANA PAGADORA ==>", "2 Pagamentos", "REF 2"},
         {"Valor Título"},
         "2 Pagamentos",
         pagos},
        {"qr_dia_pago",
         {"cblistar_titulos_pagos", "cbagrupar_dia"},
         {"Forma de Pagto", "Emissão", "Pagto"},
         {"Valor Título", "Referência", "Vencto"},
         "2 Pagamentos",
         pagos},
        // The telephone shows under the due-date basis; "Limpar" leaves the option as it was.
        {"qr_telefone",
         {"cbfiltrar_data", "cbfiltrar_data", "cblistar_telefone_cliente"},
         {"Telefone", "(11) 5555-1021", "p/ Dia"},
         {"Referência"},
         "2 Parcelas",
         titulos},
        {"qr_cliente_telefone",
         {"cbagrupar_cliente"},
         {"Referência", "Telefone", "BETO DEVEDOR ==>"},
         {"Nome do Cliente"},
         "2 Parcelas",
         titulos},
        {"qr_dia with the telephone",
         {"cbagrupar_dia"},
         {"Nome do Cliente", "Telefone", "(11) 5555-1022"},
         {"Referência"},
         "2 Parcelas",
         titulos},
    };
    auto j = abre();
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        d.clica(QStringLiteral("btnlimpar"));
        for (const char* clique : c.cliques) {
            d.clica(QString::fromLatin1(clique));
        }
        const QString texto = emite(d);
        for (const char* p : c.presentes) {
            EXPECT_TRUE(texto.contains(QString::fromUtf8(p))) << p << "\n" << texto.toStdString();
        }
        for (const char* a : c.ausentes) {
            EXPECT_FALSE(texto.contains(QString::fromUtf8(a))) << a << "\n" << texto.toStdString();
        }
        EXPECT_TRUE(texto.contains(QString::fromLatin1(c.contagem))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(totalGeral(c.total))) << texto.toStdString();
    }
}

// The payments listing sums the title's value once per payment, and a payment of a revenue
// entry's title shows the entry's document as its number.
TEST_F(ReceberClienteDetalhadoTest, PaymentsCountTheTitleOncePerPaymentAndShowTheRevenueDocument) {
    abertosEPagos();
    executa(
        "INSERT INTO MOV_RECEITA (EMPRESA, NUMERO, CLIENTE, EMISSAO, DOCUMENTO) VALUES (1, 77, 22, "
        "'2024-06-01', "
        "'REC-9911')");
    TituloTeste receita = tituloDe(22, 77, 50, 0, 3, 1);
    receita.documento = QStringLiteral("RT");
    receita.caixa = QStringLiteral("RT");
    titulo(receita);
    executa("UPDATE MOV_CONTAS_RECEBER SET NUMERO_DOCUMENTO = 4455 WHERE NUMERO = 77");
    pagamento(receita, 1, kHoje.addDays(-1), 50, 0, 0, kBanco);
    auto j = abre();
    Driver d(j.get());
    d.clica(QStringLiteral("cblistar_titulos_pagos"));
    const QString texto = emite(d);
    EXPECT_TRUE(tem(texto, {QStringLiteral("RT"), QStringLiteral("REC-9911"), QStringLiteral("1")}))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("4455")));
    // ANA's title of 100,00 paid twice counts twice; BETO's revenue title once.
    EXPECT_TRUE(
        tem(texto, {QStringLiteral("ANA PAGADORA"), QStringLiteral("DINHEIRO"), reais(100)}));
    EXPECT_TRUE(texto.contains(QStringLiteral("3 Pagamentos")));
    EXPECT_TRUE(texto.contains(
        totalGeral({reais(100 + 100 + 50), reais(1.5), reais(0), reais(60 + 40 + 50)})))
        << texto.toStdString();

    // The payments into one account only.
    d.clica(QStringLiteral("cbfiltrar_conta"));
    d.digita(QStringLiteral("edtconta"), QString::number(kBanco));
    d.tecla(Qt::Key_Tab);
    const QString banco = emite(d);
    EXPECT_TRUE(banco.contains(QRegularExpression(QStringLiteral("Conta ==>\\s+2\\s+- BANCO"))))
        << banco.toStdString();
    EXPECT_TRUE(banco.contains(QStringLiteral("1 Pagamentos")));
    EXPECT_TRUE(banco.contains(QStringLiteral("REC-9911")));
    EXPECT_FALSE(banco.contains(QStringLiteral("ANA PAGADORA")));
}

// Under each customer of the customer layout, its received cheques: both of ANA's open ones, the
// deposited one not yet released among them, and not the cleared one; BETO has none and no
// cheque captions. "Todos os Títulos" lists every status.
TEST_F(ReceberClienteDetalhadoTest, EachCustomerFooterListsItsOwnCheques) {
    abertosEPagos();
    cliente(23, "CAIO SEM CHEQUE");
    titulo(tituloDe(23, 4, 50, 50, 0));
    executa(
        "INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL SOCIEDADE ANONIMA')");
    cheque(1, 21, 150, "Pendente");
    cheque(2, 21, 80.5, "Depósito Pendente");
    cheque(3, 21, 999, "Baixado");
    auto j = abre();
    Driver d(j.get());
    d.clica(QStringLiteral("cbagrupar_cliente"));
    struct Caso {
        const char* listagem;
        std::vector<int> listados;
    };
    // "Títulos em Aberto" as "Limpar" leaves it, then "Todos os Títulos".
    const Caso casos[] = {{nullptr, {1, 2}}, {"cblistar_todos_titulos", {1, 2, 3}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.listagem ? c.listagem : "open");
        if (c.listagem) {
            d.clica(QString::fromLatin1(c.listagem));
        }
        const QString texto = emite(d);
        EXPECT_EQ(texto.count(QStringLiteral("Nome do Titular")), 1) << texto.toStdString();
        EXPECT_TRUE(tem(
            texto, {QStringLiteral("Nome do Banco"), QStringLiteral("N° Cheque"),
                    QStringLiteral("Emissão"), QStringLiteral("Vencto"), QStringLiteral("Valor"),
                    QStringLiteral("Nome do Titular"), QStringLiteral("Status")}))
            << texto.toStdString();
        const char* status[] = {"", "Pendente", "Depósito Pendente", "Baixado"};
        const double valores[] = {0, 150, 80.5, 999};
        for (int n : {1, 2, 3}) {
            const bool listado =
                std::find(c.listados.begin(), c.listados.end(), n) != c.listados.end();
            const QString titular =
                QStringLiteral("TITULAR DE NOME MUITO COMPRIDO %1 DA SILVA").arg(n).left(25);
            EXPECT_EQ(texto.contains(QString::number(77000 + n)), listado) << n << "\n"
                                                                           << texto.toStdString();
            if (listado) {
                EXPECT_TRUE(
                    tem(texto, {QStringLiteral("BANCO DO BRASIL"), QString::number(77000 + n),
                                QStringLiteral("01/06/2024"), QStringLiteral("01/07/2024"),
                                reais(valores[n]), titular, QString::fromUtf8(status[n])}))
                    << n << "\n"
                    << texto.toStdString();
            }
        }
        EXPECT_FALSE(texto.contains(QStringLiteral("BANCO DO BRASIL S")));
        // The cheques stand under ANA's footer, before BETO's group.
        EXPECT_LT(texto.indexOf(QStringLiteral("ANA PAGADORA ==>")),
                  texto.indexOf(QString::number(77001)));
        EXPECT_LT(texto.indexOf(QString::number(77001)),
                  texto.indexOf(QStringLiteral("BETO DEVEDOR")));
        // From a footer's caption to the next customer's heading: a footer without cheques is 25
        // pixels high (its caption 4 down, the heading's text 2 down its band); one with n cheques
        // holds their lines of 10 pixels under the captions, 35 down, and the 13-pixel band after
        // it.
        const auto palavras = palavrasImpressas();
        const double ponto = 0.75;  // a design pixel at 96 per inch, in points
        const double com_cheques = (35 + 10.0 * c.listados.size() + 2 - 4 + 13 + 2) * ponto;
        EXPECT_NEAR(
            topo(palavras, QStringLiteral("BETO"), 0) - topo(palavras, QStringLiteral("ANA"), 1),
            com_cheques, 0.6);
        EXPECT_NEAR(
            topo(palavras, QStringLiteral("CAIO"), 0) - topo(palavras, QStringLiteral("BETO"), 1),
            (25 - 4 + 2) * ponto, 0.6);
    }
}

// A ticked filter left empty stops "Filtrar" with its message and focus; so do a document not
// chosen and a rate that is no number. The payment account and form show with "Títulos Pagos" only.
TEST_F(ReceberClienteDetalhadoTest, EmptyFiltersAndBadEntriesStopFiltrar) {
    abertosEPagos();
    struct Caso {
        const char* caixa;
        const char* foco;
        const char* mensagem;
        bool pagos = false;
    };
    const Caso casos[] = {
        {"cbfiltrar_cliente", "edtcliente",
         "Cliente não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_rota", "edtrota",
         "Rota do Cliente não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_plano_contas", "edtplano_contas",
         "Plano de Contas não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_conta", "edtconta", "Conta não Informado. Preencha o Campo para Continuar...",
         true},
        {"cbfiltrar_forma_pagamento", "edtforma_pagamento",
         "Forma de Pagamento não Informado. Preencha o Campo para Continuar...", true},
        {"cbfiltrar_situacao_titulo", "edtsituacao_titulo",
         "Situação do título não informado. Preencha o campo para continuar..."},
        {"cbfiltrar_conta_boleto", "edtconta_boleto",
         "Conta do Boleto não Informado. Preencha o Campo para Continuar..."},
        {"cbfiltrar_documento", "cbdocumento", "Documento não Informado ou Inválido. Verifique..."},
    };
    auto j = abre();
    Driver d(j.get());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caixa);
        d.clica(QStringLiteral("btnlimpar"));
        const bool pagamento =
            QString::fromLatin1(c.caixa).endsWith(QLatin1String("conta")) ||
            QString::fromLatin1(c.caixa).endsWith(QLatin1String("forma_pagamento"));
        if (pagamento) {
            EXPECT_FALSE(d.visivel(QString::fromLatin1(c.caixa)));
        }
        if (c.pagos) {
            d.clica(QStringLiteral("cblistar_titulos_pagos"));
            EXPECT_TRUE(d.visivel(QString::fromLatin1(c.caixa)));
        }
        d.clica(QString::fromLatin1(c.caixa));
        EXPECT_EQ(recusa(d),
                  QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(d.focado(), QString::fromLatin1(c.foco));
    }
    // The documents of the company's titles, and the one chosen filters.
    d.clica(QStringLiteral("btnlimpar"));
    auto* documento = d.controle<QComboBox>(QStringLiteral("cbdocumento"));
    EXPECT_EQ(documento->count(), 1);
    d.clica(QStringLiteral("cbfiltrar_documento"));
    documento->setCurrentText(QStringLiteral("NF"));
    EXPECT_TRUE(emite(d).contains(QRegularExpression(QStringLiteral("Documento ==>\\s+NF"))));
    d.clica(QStringLiteral("btnlimpar"));
    d.digita(QStringLiteral("edttaxa_juros_mensal"), QStringLiteral("2x"));
    EXPECT_EQ(
        recusa(d),
        QStringList{QStringLiteral("Atenção: Percentual da Taxa de Juros Inválido. Verifique...")});
    EXPECT_EQ(d.focado(), QStringLiteral("edttaxa_juros_mensal"));
}

// A person who is no customer, typed, is named and emptied, and picked in the lookup is taken; a
// synthetic account takes every account under it.
TEST_F(ReceberClienteDetalhadoTest, CustomerRoleAndAccountRange) {
    abertosEPagos();
    executa(
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (40, 'PEDRO FORNECEDOR', "
        "'1')");
    executa(
        "INSERT INTO CAD_PLANO_CONTAS (EMPRESA, CADASTRO, DESCRICAO, TIPO) VALUES (1, '01.  .  .  "
        ".   ', "
        "'RECEITAS', 'Sintético')");
    executa("UPDATE MOV_CONTAS_RECEBER SET PLANO_CONTAS = '01.02.03.04.005' WHERE CLIENTE = 21");
    executa("UPDATE MOV_CONTAS_RECEBER SET PLANO_CONTAS = '02.01.01.01.001' WHERE CLIENTE = 22");
    auto j = abre();
    Driver d(j.get());
    d.clica(QStringLiteral("cbfiltrar_cliente"));
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("40"));
    d.tecla(Qt::Key_Tab);
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: PEDRO FORNECEDOR não está configurado como Cliente. Verifique...")});
    EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QString());
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QString());
    // The same person picked in the customer lookup (which lists customers only) is taken.
    {
        TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"), 40);
        d.foca(QStringLiteral("edtcliente"));
        d.tecla(Qt::Key_F4);
        EXPECT_EQ(consulta.aberturas, 1);
    }
    EXPECT_EQ(mensagens(), QStringList());
    EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QStringLiteral("40"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome_cliente")), QStringLiteral("PEDRO FORNECEDOR"));
    d.clica(QStringLiteral("cbfiltrar_cliente"));
    d.clica(QStringLiteral("cbfiltrar_plano_contas"));
    d.digita(QStringLiteral("edtplano_contas"), QStringLiteral("01"));
    d.tecla(Qt::Key_Return);
    const QString texto = emite(d);
    EXPECT_TRUE(texto.contains(QRegularExpression(
        QStringLiteral("Plano Contas ==>\\s+01\\.\\s+\\.\\s+\\.\\s+\\.\\s+- RECEITAS"))))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("ANA PAGADORA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("BETO DEVEDOR")));
}

// "Recebimento" takes the payments; "Títulos Pagos" unticked then lists every title by its last
// payment. The telephone option, hidden by another listing once ticked, still picks its layout.
TEST_F(ReceberClienteDetalhadoTest, TheReceiptBasisAndTheTelephoneOption) {
    abertosEPagos();
    auto j = abre();
    Driver d(j.get());
    auto* base = d.controle<QComboBox>(QStringLiteral("cbfiltro"));
    EXPECT_EQ(base->currentIndex(), -1);
    EXPECT_FALSE(d.visivel(QStringLiteral("cblistar_telefone_cliente")));
    d.clica(QStringLiteral("cbfiltrar_data"));
    EXPECT_EQ(base->currentText(), QStringLiteral("Vencimento"));
    EXPECT_EQ(d.focado(), QStringLiteral("cbfiltro"));
    EXPECT_TRUE(d.visivel(QStringLiteral("cblistar_telefone_cliente")));
    base->setCurrentText(QStringLiteral("Recebimento"));
    auto* pagos = d.controle<QCheckBox>(QStringLiteral("cblistar_titulos_pagos"));
    EXPECT_TRUE(pagos->isChecked());
    EXPECT_FALSE(d.habilitado(QStringLiteral("cblistar_todos_titulos")));
    EXPECT_FALSE(d.habilitado(QStringLiteral("cblistar_titulos_abertos")));
    EXPECT_FALSE(d.visivel(QStringLiteral("cblistar_telefone_cliente")));
    d.digita(QStringLiteral("edtdata_inicial"), dataReceberDetalhado(kHoje.addDays(-3)));
    d.digita(QStringLiteral("edtdata_final"), dataReceberDetalhado(kHoje));
    QString texto = emite(d);
    EXPECT_TRUE(texto.contains(QStringLiteral("( Pagos )")));
    EXPECT_TRUE(texto.contains(QStringLiteral("1 Pagamentos"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(totalGeral({reais(100), reais(1.5), reais(0), reais(40)})))
        << texto.toStdString();

    d.clica(QStringLiteral("cblistar_titulos_pagos"));
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cblistar_todos_titulos"))->isChecked());
    texto = emite(d);
    EXPECT_TRUE(texto.contains(QStringLiteral("( Todos )")));
    EXPECT_TRUE(texto.contains(QRegularExpression(
        QStringLiteral("Data Recebimento ==>\\s+%1 à %2")
            .arg(dataReceberDetalhado(kHoje.addDays(-3)), dataReceberDetalhado(kHoje)))));
    EXPECT_TRUE(tem(texto, {QStringLiteral("2"), QStringLiteral("1")})) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("1 Parcelas"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(totalGeral({reais(100), reais(0), reais(0)})))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("BETO")));
    // Grouped by day: the day of the last payment heads the group.
    d.clica(QStringLiteral("cbagrupar_dia"));
    texto = emite(d);
    EXPECT_TRUE(texto.contains(QRegularExpression(
        QStringLiteral("(^|\\n)\\s*%1\\s*\\n")
            .arg(QRegularExpression::escape(dataReceberDetalhado(kHoje.addDays(-2)))))))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("1 Parcelas")));

    // Ticked under "Títulos em Aberto", hidden by "Todos os Títulos": still the telephone layout.
    d.clica(QStringLiteral("btnlimpar"));
    base->setCurrentText(QStringLiteral("Vencimento"));
    d.clica(QStringLiteral("cblistar_telefone_cliente"));
    d.clica(QStringLiteral("cblistar_todos_titulos"));
    EXPECT_FALSE(d.visivel(QStringLiteral("cblistar_telefone_cliente")));
    texto = emite(d);
    EXPECT_TRUE(texto.contains(QStringLiteral("Telefone"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("(11) 5555-1022")));
}

// The month totals: value, paid and balance by month of the basis date, each month's interest on
// its open titles only, the summary equal to the lines and cleared once printed.
TEST_F(ReceberClienteDetalhadoTest, MonthTotalsWithTheirInterest) {
    cliente(21, "ANA MENSAL");
    const TituloTeste quitado = tituloDe(21, 1, 1000, 0, 30, 25);
    const TituloTeste vinte = tituloDe(21, 2, 500, 500, 20);
    const TituloTeste cinco = tituloDe(21, 3, 300, 300, 5);
    const TituloTeste abril = tituloDe(21, 4, 400, 400, 10);
    for (const TituloTeste& t : {quitado, vinte, cinco, abril}) {
        titulo(t);
        emissao(t, t.numero == 4 ? QDate(2024, 4, 2) : QDate(2024, 3, 5 + t.numero));
    }
    pagamento(quitado, 1, quitado.ultimo_pagamento, 1000, 0, 0, kCaixa);
    auto j = abre();
    Driver d(j.get());
    d.clica(QStringLiteral("cblistar_todos_titulos"));
    d.clica(QStringLiteral("cbagrupar_total_mensal"));
    EXPECT_TRUE(d.controle<QCheckBox>(QStringLiteral("cbfiltrar_data"))->isChecked());
    d.controle<QComboBox>(QStringLiteral("cbfiltro"))->setCurrentText(QStringLiteral("Emissão"));
    d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/03/2024"));
    d.digita(QStringLiteral("edtdata_final"), QStringLiteral("30/04/2024"));
    // Only the late title beyond the grace (5 days) of each month bears interest.
    const double marco = jurosReceberDetalhado(20, 2.0, 500);
    const double abril_juros = jurosReceberDetalhado(10, 2.0, 400);
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        const QString texto = emite(d);
        EXPECT_TRUE(tem(texto, {QStringLiteral("2024"), QStringLiteral("Março"), reais(1800),
                                reais(1000), reais(marco), reais(800 + marco)}))
            << texto.toStdString();
        EXPECT_TRUE(tem(texto, {QStringLiteral("2024"), QStringLiteral("Abril"), reais(400),
                                reais(0), reais(abril_juros), reais(400 + abril_juros)}))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(totalGeral({reais(2200), reais(1000), reais(marco + abril_juros),
                                               reais(1200 + marco + abril_juros)})))
            << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("Parcelas")));
    }
    d.clica(QStringLiteral("cbcalcular_juros_por_dia_atraso"));
    QString texto = emite(d);
    EXPECT_TRUE(
        tem(texto, {QStringLiteral("Março"), reais(1800), reais(1000), reais(0), reais(800)}))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(totalGeral({reais(2200), reais(1000), reais(0), reais(1200)})))
        << texto.toStdString();

    // Paid titles by the payment account: the titles that have such a payment.
    d.clica(QStringLiteral("cblistar_titulos_pagos"));
    d.clica(QStringLiteral("cbfiltrar_conta"));
    d.digita(QStringLiteral("edtconta"), QString::number(kCaixa));
    d.tecla(Qt::Key_Tab);
    texto = emite(d);
    EXPECT_TRUE(tem(texto, {QStringLiteral("Março"), reais(1000), reais(1000), reais(0), reais(0)}))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Abril")));

    // No month: the plain message, nothing shown.
    d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/01/2020"));
    d.digita(QStringLiteral("edtdata_final"), QStringLiteral("31/01/2020"));
    EXPECT_EQ(recusa(d),
              QStringList{QStringLiteral("Informação: Não existem dados a serem exibidos no "
                                         "relatório. Verifique a sua seleção...")});
}

// The order by name or by code; agreement titles only when asked for; the maintenance-contract box
// only where the company keeps contracts, and then only their customers.
TEST_F(ReceberClienteDetalhadoTest, OrderAgreementsAndMaintenanceContracts) {
    cliente(30, "ZECA ULTIMO");
    cliente(31, "ABEL PRIMEIRO", "CLI_CONTRATO_MANUTENCAO = '2'");
    cliente(32, "CAIO CONVENIO");
    titulo(tituloDe(30, 1, 10, 10, 0));
    titulo(tituloDe(31, 2, 20, 20, 0));
    titulo(tituloDe(32, 3, 40, 40, 0));
    executa("UPDATE MOV_CONTAS_RECEBER SET CONVENIO = 1 WHERE CLIENTE = 32");
    {
        auto j = abre();
        Driver d(j.get());
        EXPECT_FALSE(d.visivel(QStringLiteral("cblistar_titulo_contrato_manutencao")));
        QString texto = emite(d);
        EXPECT_LT(texto.indexOf(QStringLiteral("ABEL")), texto.indexOf(QStringLiteral("ZECA")))
            << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("CAIO CONVENIO")));
        d.clica(QStringLiteral("cbordem_numerica"));
        d.clica(QStringLiteral("cblistar_titulo_convenio"));
        texto = emite(d);
        EXPECT_LT(texto.indexOf(QStringLiteral("ZECA")), texto.indexOf(QStringLiteral("ABEL")))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("CAIO CONVENIO")));
        EXPECT_TRUE(texto.contains(totalGeral({reais(70), reais(0), reais(70)})))
            << texto.toStdString();
    }
    empresa("UTILIZA_CONTRATO_MANUTENCAO = '2'");
    auto j = abre();
    Driver d(j.get());
    EXPECT_TRUE(d.visivel(QStringLiteral("cblistar_titulo_contrato_manutencao")));
    d.clica(QStringLiteral("cblistar_titulo_contrato_manutencao"));
    const QString texto = emite(d);
    EXPECT_TRUE(texto.contains(QStringLiteral("ABEL PRIMEIRO")));
    EXPECT_FALSE(texto.contains(QStringLiteral("ZECA")));
}

}  // namespace receber_cliente_detalhado_teste
}  // namespace zx::test
