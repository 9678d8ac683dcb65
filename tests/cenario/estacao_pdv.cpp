#include "cenario/estacao_pdv.h"

#include "app/pos/estado_cupom.h"
#include "app/pos/udm_frente_caixa.h"
#include "common/origem_dados.h"
#include "app/sessao.h"
#include "app/udm.h"
#include "common/arquivo_ini.h"
#include "common/configuracao_inicial.h"
#include "common/ponto_falha.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"
#include "pos/fiscal_printer/ufuncoes_impressora_fiscal.h"
#include "pos/simulador_ecf_teste.h"
#include "pos/tef/ufuncoes_tef.h"
#include "pos/telas_forma_pagamento.h"
#include "pos/umov_gera_cupom_fiscal.h"
#include "support/database_fixture.h"
#include "support/janela_teste.h"
#include "support/processos_teste.h"
#include "support/scripted_messages.h"

#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace zx::test::cenario {
namespace {

struct Caixa {
    QString numero;
    QString pasta;
    bool pronto = false;
    QString falha;
    // The till's settings file, program folder and source of the lookups, in force only while
    // the clerk is at the till.
    QString ini, programa, origem;
};

// The workstation's settings the till takes over while a coupon is sold, given back afterwards:
// the same process plays the office's roles too, whose windows read the workstation's own
// settings file and program folder (the CT-e's QR address) and look up in the server's rows.
class NoCaixa {
public:
    explicit NoCaixa(const Caixa* c)
        : ini_(arquivo_ini), programa_(diretorio_programa), impressora_(usa_impressora_fiscal), origem_(origem_dados) {
        if (c) {
            arquivo_ini = c->ini;
            diretorio_programa = c->programa;
            origem_dados = c->origem;
        }
        usa_impressora_fiscal = QStringLiteral("Sim");
    }
    ~NoCaixa() {
        arquivo_ini = ini_;
        diretorio_programa = programa_;
        usa_impressora_fiscal = impressora_;
        origem_dados = origem_;
    }
    NoCaixa(const NoCaixa&) = delete;
    NoCaixa& operator=(const NoCaixa&) = delete;

private:
    QString ini_, programa_, impressora_, origem_;
};

Caixa caixa_pdv;

// What the clerk was shown, one "mensagem pdv <text>" line each on the standard output, for the
// scenario to read what a start or a sale told.
QStringList relata(const QStringList& vistas) {
    for (const QString& v : vistas) {
        std::printf("mensagem pdv %s\n", qPrintable(v.simplified()));
    }
    std::fflush(stdout);
    return vistas;
}

// The TEF layer's clock on a till whose manager answers in milliseconds: a wait for the
// manager's file ends as soon as the file is there (at most the layer's own pause), and the gaps
// the layer keeps for a real manager pass at once, the clock moved on by them, so each request
// still gets an identification of its own.
class RelogioCaixa : public RelogioTef {
public:
    QDateTime agora() override { return QDateTime::currentDateTime().addMSecs(adiantado_); }
    void espera(int milissegundos, const QString& aguardado) override {
        QElapsedTimer passou;
        passou.start();
        while (!aguardado.isEmpty() && !QFile::exists(aguardado) && passou.elapsed() < milissegundos) {
            QThread::msleep(5);
        }
        adiantado_ += std::max<qint64>(0, milissegundos - passou.elapsed());
    }

private:
    qint64 adiantado_ = 0;
};

// The till database is the till's own file, opened by the workstation itself (embedded), as a
// till keeps selling while the server is away.
db::ConnectionParams bancoLocal(const QString& arquivo) {
    db::ConnectionParams p;
    p.database = arquivo.toStdString();
    p.user = "SYSDBA";
    return p;
}

void executaCaixa(const std::string& sql) {
    db::Statement st(dm_frente_caixa->Firebird, sql);
    st.execute();
}

// A new till's rows: its company, the products it sells, the seller, the consumer and the card
// operator, cash and card conditions, its own row with the TEF manager's folders.
void semeiaCaixa(const Caixa& c) {
    executaCaixa("INSERT INTO CAD_EMPRESA (CADASTRO, NOME) VALUES (1, 'LOJA DO CAIXA')");
    for (const int produto : kProdutos) {
        executaCaixa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, TRIBUTO_ICMS) VALUES (1, " +
                     std::to_string(produto) + ", '000')");
    }
    for (const std::string& s : {
             "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_VENDEDOR, VEN_EMPRESA, VEN_COMISSAO) VALUES (" +
                 std::to_string(kVendedorPdv) + ", 'VICTOR VENDEDOR', '2', 1, 2)",
             std::string("UPDATE OR INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (1, 'VENDA A "
                         "CONSUMIDOR', '2') MATCHING (CADASTRO)"),
             "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, CLI_INATIVO, OPERADORA_CARTAO) VALUES (" +
                 std::to_string(kOperadoraCartao) + ", 'CIELO SA', '2', '1', 'Cielo')",
             std::string("INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, 1, "
                         "'DINHEIRO', '1')"),
             std::string("INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO, INATIVO) VALUES (1, 4, "
                         "'CARTAO CREDITO', '1')"),
             std::string("INSERT INTO CAD_FORMA_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 6, 'CARTAO "
                         "CREDITO')"),
             "INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, " + std::to_string(kContaCaixa) +
                 ", 'CAIXA')",
             std::string("UPDATE CAD_EMPRESA SET PLANO_CONTAS_CF_VENDA_A_VISTA = '1.1.01', "
                         "PLANO_CONTAS_CF_VENDA_A_PRAZO = '1.1.02', CENTRO_CUSTO_CUPOM_FISCAL = 3, "
                         "INSTRUCAO_COBRANCA_ECF = 4, SITUACAO_TITULO = 1, FORMA_PAGAMENTO_DINHEIRO = 1, "
                         "FORMA_PAGAMENTO_CHEQUE_CLIENTE = 2, FORMA_PAGAMENTO_CARTAO_CREDITO = 6, "
                         "TIPO_TEF = 'TEF Discado' WHERE CADASTRO = 1"),
         }) {
        executaCaixa(s);
    }
    db::Statement st(dm_frente_caixa->Firebird,
                     "INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO, CONTA, UTILIZA_TEF, UTILIZA_TEF_CIELO, "
                     "DIRETORIO_REQUISICAO_TEF, DIRETORIO_RESPOSTA_TEF) VALUES (1, :CAIXA, :CONTA, '2', 2, :REQ, "
                     ":RESP)");
    st.param("CAIXA") = c.numero.toInt();
    st.param("CONTA") = kContaCaixa;
    st.param("REQ") = c.pasta + QStringLiteral("/req");
    st.param("RESP") = c.pasta + QStringLiteral("/resp");
    st.execute();
}

// The dialogs' background pictures, beside the program as at a till.
void figurasPdv(const QString& programa) {
    QDir().mkpath(programa + QStringLiteral("/picture/ecf"));
    QImage figura(8, 8, QImage::Format_RGB32);
    figura.fill(Qt::gray);
    for (const char* f : {"fnd_forma_pagto.JPG", "fnd_cliente.JPG", "fnd_desconto.JPG", "fnd_acrescimo.JPG",
                          "fnd_pagto_dinheiro.JPG", "fnd_pagto_cartao.JPG", "fnd_selecao_cartao.JPG",
                          "fnd_crediario.JPG", "fnd_pagto_crediario.JPG", "fnd_convenio.JPG",
                          "fnd_pagto_cheque.JPG", "fnd_pagto_cheque_tef.JPG", "fnd_resgate_pontuacao.JPG"}) {
        figura.save(programa + QStringLiteral("/picture/ecf/") + QLatin1String(f), "JPG");
    }
}

// The till's start-up: its database, its session rows, its printer through the INI, the TEF
// manager's working folder. Once per process.
Caixa& caixa() {
    Caixa& c = caixa_pdv;
    if (c.pronto || !c.falha.isEmpty()) {
        return c;
    }
    const NoCaixa estado(nullptr);
    const QString ambiente = qEnvironmentVariable(kAmbienteCaixa);
    c.numero = ambiente.section(QLatin1Char('|'), 0, 0);
    c.pasta = ambiente.section(QLatin1Char('|'), 1);
    if (c.numero.isEmpty() || c.pasta.isEmpty()) {
        c.falha = QStringLiteral("no till given to this workstation (%1)").arg(QLatin1String(kAmbienteCaixa));
        return c;
    }
    const QString banco = c.pasta + QStringLiteral("/caixa.fdb");
    const bool novo = !QFile::exists(banco);
    if (novo && !QFile::copy(pastaModelo() + QStringLiteral("/FRENTE_CAIXA.FDB"), banco)) {
        c.falha = QStringLiteral("the till database could not be created: ") + banco;
        return c;
    }
    for (const char* p : {"req", "resp", "trabalho"}) {
        QDir().mkpath(c.pasta + QLatin1Char('/') + QLatin1String(p));
    }
    dm_frente_caixa = new Tdm_frente_caixa;
    dm_frente_caixa->Firebird.setParams(bancoLocal(banco));
    dm_frente_caixa->Firebird.connect();
    numero_caixa = c.numero;
    empresa_atual = 1;
    if (novo) {
        semeiaCaixa(c);
    }
    carrega_dados_sessao_frente_caixa();
    arquivo_ini = c.pasta + QStringLiteral("/zentorix.ini");
    ArquivoIni ini(caminho_arquivo_ini());
    const QString secao = QStringLiteral("Impressora_Fiscal");
    ini.grava(secao, QStringLiteral("Marca"), kMarcaEcf);
    ini.grava(secao, QStringLiteral("Modelo"), kModeloEcf);
    for (const char* nome : {"BEMAFI32", "BemaMFD", "Daruma32", "InterfaceEpson", "BemaDP32"}) {
        ini.grava(secao, QString::fromLatin1(nome), SimuladorEcf::biblioteca(QString::fromLatin1(nome)));
    }
    qputenv("ZX_ECF_SIM", (c.pasta + QStringLiteral("/ecf")).toLocal8Bit());
    diretorio_programa = c.pasta;
    // The TEF layer's folder and clock first: the start-up settles the card a killed run left.
    diretorio_trabalho_tef = c.pasta + QStringLiteral("/trabalho");
    define_relogio_tef(std::make_unique<RelogioCaixa>());
    // As the till's start-up does: the printer loaded and identified, a sale a kill interrupted
    // finished or undone.
    ecf::registra_frente_caixa();
    inicia_impressora_frente_caixa();
    if (numero_serie_autorizado.isEmpty()) {
        c.falha = QStringLiteral("the fiscal printer did not start: ") + mensagens().join(QStringLiteral(" / "));
        return c;
    }
    registra_telas_forma_pagamento();
    figurasPdv(c.pasta);
    relata(mensagens());
    c.ini = arquivo_ini;
    c.programa = diretorio_programa;
    c.origem = origem_dados;
    c.pronto = true;
    return c;
}

QString reais(int centavos) {
    return QString::number(centavos / 100) + QLatin1Char(',') +
           QStringLiteral("%1").arg(centavos % 100, 2, 10, QLatin1Char('0'));
}

// A payment dialog: the amount typed and OK.
std::function<void(Driver&)> valor(const QString& v) {
    return [v](Driver& s) {
        s.digita(QStringLiteral("edtvalor"), v);
        // A kill test's cut while the clerk types the payment.
        ponto_falha("pdv_pagamento_digitado");
        s.clica(QStringLiteral("btnok"));
    };
}

}  // namespace

void abreCaixa() {
    if (!qEnvironmentVariableIsEmpty(kAmbienteCaixa)) {
        caixa();
    }
}

Passo passoPdv(std::mt19937& sorte) {
    Passo r;
    Caixa& c = caixa();
    if (!c.pronto) {
        r.falhas << c.falha;
        return r;
    }
    const NoCaixa estado(&c);
    // A counter sale: no source document, the payment screen shown.
    tipo_documento.clear();
    serie_documento.clear();
    numero_documento = 0;
    cliente_selecionado = 0;
    observacao_documento.clear();
    vendedor_cupom = kVendedorPdv;
    ecf::mostra_forma_pagamento = true;
    erro_impressora_fiscal = false;
    cupom_interrompido = false;
    auto gerador = std::make_unique<Tfrmmov_gera_cupom_fiscal>();
    if (cupom_interrompido) {
        r.falhas << QStringLiteral("the coupon did not start: ") + mensagens().join(QStringLiteral(" / "));
        return r;
    }
    int total = 0;
    const int linhas = std::uniform_int_distribution<int>(1, 3)(sorte);
    for (int i = 0; i < linhas; ++i) {
        const int produto = kProdutos[std::uniform_int_distribution<int>(0, 1)(sorte)];
        const int quantidade = std::uniform_int_distribution<int>(1, 3)(sorte);
        const int preco = std::uniform_int_distribution<int>(100, 3000)(sorte);
        total += quantidade * preco;
        gerador->adiciona_item_cupom(produto, {}, produto == 1 ? QStringLiteral("CAMISETA") : QStringLiteral("CERVEJA"),
                                     QStringLiteral("REF"), QStringLiteral("UN"), QStringLiteral("000"),
                                     QStringLiteral("1"), QStringLiteral("Produto"), QStringLiteral("A"),
                                     QStringLiteral("T"), preco / 100.0, quantidade, 0, 18, 1, 1);
        gerador->vende_item_cupom();
        if (erro_impressora_fiscal) {
            r.falhas << QStringLiteral("an item was refused: ") + mensagens().join(QStringLiteral(" / "));
            return r;
        }
    }
    // Part in cash, the rest by credit card through the TEF manager.
    const int dinheiro = std::uniform_int_distribution<int>(1, total - 1)(sorte);
    QStringList abertas;
    comJanelas([&] { gerador->totaliza_cupom(0, 0); },
               {[&](Driver& d) {
                   comJanelas([&] { d.tecla(Qt::Key_1); }, {valor(reais(dinheiro))});
                   comJanelas([&] { d.tecla(Qt::Key_4); },
                              {[&](Driver& s) {
                                  comJanelas([&] { s.clica(QStringLiteral("btncartao_credito")); },
                                             {valor(reais(total - dinheiro))});
                              }});
                   d.tecla(Qt::Key_F12);
                   if (d.janela()->isVisible()) {
                       abertas << QStringLiteral("the payment screen stayed open");
                       d.tecla(Qt::Key_Escape);
                   }
               }});
    const bool faturado = gerador->cupom_faturado();
    const QString ano = QString::number(QDate::currentDate().year());
    int numero = 0;
    int coo = 0;
    if (faturado) {
        db::Statement st(dm_frente_caixa->Firebird,
                         "SELECT FIRST 1 NUMERO, NUMERO_CUPOM_FISCAL FROM MOV_CUPOM_FISCAL WHERE EMPRESA = 1 AND "
                         "CAIXA = :CAIXA AND STATUS = 'Faturado' AND COALESCE(TIPO_DOCUMENTO, 'RV') = 'RV' "
                         "ORDER BY ANO DESC, NUMERO DESC");
        st.param("CAIXA") = c.numero;
        st.execute();
        if (st.next()) {
            numero = st.field(0).asInteger();
            coo = st.field(1).asInteger();
        }
    }
    gerador.reset();
    // As the program's callers do after a coupon: moved to the server when it answers.
    dm_frente_caixa->transfere_dados_servidor();
    const QStringList vistas = relata(mensagens());
    if (!faturado || numero == 0 || !abertas.isEmpty()) {
        r.falhas << QStringLiteral("coupon not paid: ") + (abertas + vistas).join(QStringLiteral(" / "));
        return r;
    }
    r.documento = QStringLiteral("cupom %1 %2 %3 %4 %5").arg(c.numero, ano).arg(numero).arg(coo).arg(total);
    return r;
}

namespace {

// Coupons the till still holds (their transfer waits for the server).
int cuponsNoCaixa() {
    db::Statement st(dm_frente_caixa->Firebird, "SELECT COUNT(*) FROM MOV_CUPOM_FISCAL");
    st.execute();
    return st.next() ? st.field(0).asInteger() : 0;
}

}  // namespace

void encerraPdv() {
    if (!caixa_pdv.pronto) {
        return;
    }
    // The day ends with the till's coupons on the server: while the server is away, the clerk
    // tries the transfer again until it answers.
    const NoCaixa estado(&caixa_pdv);
    QDeadlineTimer prazo{std::chrono::milliseconds(kEsperaProcessoMs)};
    dm_frente_caixa->transfere_dados_servidor();
    while (cuponsNoCaixa() > 0 && !prazo.hasExpired() && dm) {
        QThread::msleep(200);
        dm_frente_caixa->transfere_dados_servidor();
    }
    mensagens();
    largaPdv();
}

void largaPdv() {
    // A start that failed (the server gone under it) is made again, whole, at the next sale.
    if (!caixa_pdv.pronto && caixa_pdv.falha.isEmpty()) {
        return;
    }
    ecf::descarrega_impressora_fiscal();
    delete dm_frente_caixa;
    dm_frente_caixa = nullptr;
    caixa_pdv = Caixa{};
}

}  // namespace zx::test::cenario
