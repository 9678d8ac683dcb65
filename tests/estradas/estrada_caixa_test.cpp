// Road: a new company sells for cash. The cash box and the payment form of money registered, the
// cash flow controlled as the first-day guide says, and two cash sales (30,00 and 20,00) typed in
// the revenue window with its payment condition: each reaches the cash account's statement, the
// balance equal to its lines. Before the guide's money setting is given, a cash sale is refused
// naming it, and nothing is written.

#include "estradas/estrada.h"

#include "admin/suporte/backup.h"
#include "common/uglobal.h"

#include <QDir>
#include <QFile>
#include <QTableView>

namespace zx::test::estradas {
namespace {

class EstradaCaixa : public EstradaTest {
protected:
    // A cash sale of `valor` in the revenue window, paid whole in money into account 1.
    QStringList vendeADinheiro(const QString& cliente, const QString& valor, const QString& documento) {
        return menu("mov_receita", {[&](Driver& d) {
            d.digita(QStringLiteral("edtcliente"), cliente);
            d.digita(QStringLiteral("edtemissao"), hoje());
            d.digita(QStringLiteral("edtvalor"), valor);
            d.digita(QStringLiteral("edtdocumento"), documento);
            d.digita(QStringLiteral("edtdescricao"), QStringLiteral("VENDA A VISTA"));
            d.digita(QStringLiteral("edtplano_contas"), QStringLiteral("01010101001"));
            d.digita(QStringLiteral("edtcentro_custo"), QStringLiteral("1"));
            d.digita(QStringLiteral("edtvendedor"), cliente);
            d.digita(QStringLiteral("edtinstrucao_cobranca"), QStringLiteral("1"));
            grava(d, {[&](Driver& c) {
                c.tecla(Qt::Key_F9);
                c.digita(QStringLiteral("edtconta_dinheiro"), QStringLiteral("1"));
                c.tecla(Qt::Key_Tab);
                c.digita(QStringLiteral("edtvalor_dinheiro"), valor);
                c.clica(QStringLiteral("btngravar"));
                if (c.janela()->isVisible()) {
                    c.tecla(Qt::Key_Escape);
                }
            }});
            if (d.janela()->isVisible()) {
                responde({true});  // what was not saved is left
                d.tecla(Qt::Key_Escape);
            }
        }});
    }
};

TEST_F(EstradaCaixa, UmaVendaADinheiroChegaAoCaixaComOSaldoIgualAosLancamentos) {
    // --- the registrations the guide names for a first settlement
    cadastraContaCaixa(QStringLiteral("CAIXA DA LOJA"));
    ASSERT_EQ(linhas(QStringLiteral("SELECT CADASTRO, TIPO_CONTA FROM CAD_CONTA WHERE EMPRESA = 1")),
              QStringList{QStringLiteral("1|Caixa")});
    ASSERT_TRUE(cadastraForma(QStringLiteral("DINHEIRO")));
    ASSERT_TRUE(cadastraCentroCusto(QStringLiteral("VENDAS")));
    ASSERT_TRUE(cadastraInstrucao(QStringLiteral("RECEBIDO NO BALCAO")));
    ASSERT_TRUE(
        cadastraPlano(QStringLiteral("01010101001"), QStringLiteral("RECEITA DE VENDAS"), QStringLiteral("Receita")));
    const QString cliente = cadastraCliente(QStringLiteral("JOAO DO BALCAO"));
    ASSERT_FALSE(cliente.isEmpty()) << "the customer was not stored";

    // --- the cash flow controlled, the money setting not yet given: the cash sale is refused
    // naming the setting, and nothing is stored
    configura([](Driver& c) {
        abreAba(c, QStringLiteral("cbcontrola_fluxo_caixa"));
        c.clica(QStringLiteral("cbcontrola_fluxo_caixa"));
    });
    ASSERT_EQ(valor(QStringLiteral("SELECT CONTROLA_FLUXO_CAIXA FROM CAD_EMPRESA WHERE CADASTRO = 1")),
              QStringLiteral("2"));
    vistas();
    vendeADinheiro(cliente, QStringLiteral("30,00"), QStringLiteral("VENDA 1"));
    const QStringList recusa = vistas();
    EXPECT_TRUE(recusa.join(u'\n').contains(QStringLiteral("Forma de Pagamento com Dinheiro")))
        << "a cash sale that would post nothing was not refused naming the setting: "
        << recusa.join(u'\n').toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM MOV_IT_CONTAS_RECEBER")), QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_CONTA")), QStringLiteral("0"));

    // --- the guide's money setting: the payment form of money is form 1
    configura([](Driver& c) { c.digita(QStringLiteral("edtforma_pagamento_dinheiro"), QStringLiteral("1")); });
    ASSERT_EQ(valor(QStringLiteral("SELECT CONTROLA_FLUXO_CAIXA || '|' || FORMA_PAGAMENTO_DINHEIRO FROM CAD_EMPRESA "
                                   "WHERE CADASTRO = 1")),
              QStringLiteral("2|1"));

    // --- two cash sales, 30,00 and 20,00: each settled in money, each a credit on the cash box
    vistas();
    const QStringList primeira = vendeADinheiro(cliente, QStringLiteral("30,00"), QStringLiteral("VENDA 1"));
    const QStringList depois_primeira = vistas();
    vendeADinheiro(cliente, QStringLiteral("20,00"), QStringLiteral("VENDA 2"));
    const QStringList depois_segunda = vistas();
    EXPECT_EQ(linhas(QStringLiteral("SELECT VALOR_PAGO, CONTA, FORMA_PAGAMENTO FROM MOV_IT_CONTAS_RECEBER "
                                    "ORDER BY VALOR_PAGO DESC")),
              (QStringList{QStringLiteral("30|1|1"), QStringLiteral("20|1|1")}))
        << primeira.join(u' ').toStdString() << " / " << depois_primeira.join(u'\n').toStdString() << " / "
        << depois_segunda.join(u'\n').toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT CONTA, DEBITO, CREDITO FROM CAD_IT_CONTA ORDER BY SEQ")),
              (QStringList{QStringLiteral("1|0|30"), QStringLiteral("1|0|20")}));
    EXPECT_EQ(valor(QStringLiteral("SELECT SALDO FROM CAD_CONTA WHERE EMPRESA = 1 AND CADASTRO = 1")),
              QStringLiteral("50"));
    EXPECT_EQ(saldosForaDosLancamentos(), QStringList());
    EXPECT_TRUE(depois_primeira.isEmpty() && depois_segunda.isEmpty())
        << "a settlement that reached its statement was warned about: "
        << (depois_primeira + depois_segunda).join(u'\n').toStdString();
}

// Road: a backup made and restored from the program. After a cash sale the backup is made from
// the menu's "Backup do Sistema..." into a folder of the user's; a second sale follows; the
// backup is then restored from the same window. The program started again holds what the backup
// held: the same rows of each table and the same money, the second sale gone, and the database
// it replaced kept under another name.
TEST_F(EstradaCaixa, UmaCopiaDeSegurancaFeitaERestauradaPeloSistemaDevolveOsMesmosDados) {
    cadastraContaCaixa(QStringLiteral("CAIXA DA LOJA"));
    ASSERT_TRUE(cadastraForma(QStringLiteral("DINHEIRO")));
    ASSERT_TRUE(cadastraCentroCusto(QStringLiteral("VENDAS")));
    ASSERT_TRUE(cadastraInstrucao(QStringLiteral("RECEBIDO NO BALCAO")));
    ASSERT_TRUE(
        cadastraPlano(QStringLiteral("01010101001"), QStringLiteral("RECEITA DE VENDAS"), QStringLiteral("Receita")));
    const QString cliente = cadastraCliente(QStringLiteral("JOAO DO BALCAO"));
    ASSERT_FALSE(cliente.isEmpty());
    configura([](Driver& c) {
        abreAba(c, QStringLiteral("cbcontrola_fluxo_caixa"));
        c.clica(QStringLiteral("cbcontrola_fluxo_caixa"));
    });
    configura([](Driver& c) { c.digita(QStringLiteral("edtforma_pagamento_dinheiro"), QStringLiteral("1")); });
    vendeADinheiro(cliente, QStringLiteral("30,00"), QStringLiteral("VENDA 1"));
    ASSERT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_CONTA")), QStringLiteral("1")) << vistas().join(u'\n').toStdString();

    // Every table's rows and the money, as the database holds them now.
    const auto retrato = [this] {
        QStringList r;
        for (const QString& t : linhas(QStringLiteral(
                 "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND "
                 "RDB$VIEW_BLR IS NULL AND COALESCE(RDB$RELATION_TYPE, 0) = 0 AND RDB$RELATION_NAME <> 'MOV_BACKUP' "
                 "ORDER BY 1"))) {
            r << t + u'=' + valor(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(t));
        }
        r << QStringLiteral("recebido=") + valor(QStringLiteral("SELECT CAST(SUM(VALOR_PAGO) * 100 AS BIGINT) FROM MOV_IT_CONTAS_RECEBER"));
        r << QStringLiteral("extrato=") + valor(QStringLiteral("SELECT CAST(SUM(CREDITO - DEBITO) * 100 AS BIGINT) FROM CAD_IT_CONTA"));
        r << QStringLiteral("saldo=") + valor(QStringLiteral("SELECT CAST(SUM(SALDO) * 100 AS BIGINT) FROM CAD_CONTA"));
        return r;
    };
    const QStringList antes = retrato();

    // --- the backup from the menu, into the user's folder
    const QString copias = pasta() + QStringLiteral("/copias");
    QDir().mkpath(copias);
    vistas();
    responde({true});
    menu("mnbackup", {[&](Driver& b) {
        b.digita(QStringLiteral("edtdiretorio_backup_01"), copias);
        b.tecla(Qt::Key_Tab);
        messages().answers = {true, true, true};
        b.clica(QStringLiteral("btniniciar"));
    }});
    const QStringList backup = vistas();
    const QStringList feitos = QDir(copias).entryList({QStringLiteral("Backup_DADOS_*.fbk")}, QDir::Files);
    ASSERT_EQ(feitos.size(), 1) << backup.join(u'\n').toStdString();
    // The copies of this run in the program's backup folder are not the checkout's to keep.
    const QString pasta_programa = suporte::pasta_backup(diretorio_servidor);
    const QStringList da_rodada = QDir(copias).entryList(QDir::Files);

    // --- a second sale after the backup
    vendeADinheiro(cliente, QStringLiteral("20,00"), QStringLiteral("VENDA 2"));
    ASSERT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CAD_IT_CONTA")), QStringLiteral("2"));

    // --- the restore from the same window, of the file in the user's folder
    vistas();
    menu("mnbackup", {[&](Driver& b) {
        messages().files = {copias + u'/' + feitos[0]};
        messages().answers = {true, true, true};
        b.clica(QStringLiteral("btnrestaurar"));
        b.tecla(Qt::Key_Escape);
    }});
    const QStringList restauracao = vistas();
    ASSERT_TRUE(restauracao.join(u'\n').contains(QStringLiteral("Cópia de Segurança Verificada e Pronta")))
        << restauracao.join(u'\n').toStdString();

    // --- the program started again: the restored copy takes the database's place
    encerra();
    inicia(false);
    const QStringList inicio = vistas();
    EXPECT_EQ(retrato(), antes) << inicio.join(u'\n').toStdString();
    EXPECT_EQ(saldosForaDosLancamentos(), QStringList());
    EXPECT_EQ(QDir(pasta() + QStringLiteral("/data")).entryList({QStringLiteral("DADOS_ANTES_RESTAURACAO_*.FDB")}).size(), 1);
    for (const QString& f : da_rodada) {
        QFile::remove(pasta_programa + f);
    }
}

// The guide's list and the README's guide say the same steps; a road that types what the list
// does not name, or a setting before the registration it names, is caught.
TEST(GuiaPrimeiroDia, OReadmeNomeiaCadaPassoDaListaEAConferenciaPegaOQueElaNaoNomeia) {
    const auto guia = EstradaTest::guiaPrimeiroDia();
    ASSERT_GT(guia.size(), 10u);
    QFile readme(QStringLiteral(ZX_ESTRADA_FONTE "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(readme.readAll());
    const qsizetype inicio = texto.indexOf(QStringLiteral("## A new company's first day"));
    ASSERT_GE(inicio, 0);
    const QString secao = texto.mid(inicio, texto.indexOf(QStringLiteral("\n## "), inicio + 5) - inicio)
                              .simplified();
    QFile lista(QStringLiteral(ZX_ESTRADA_FONTE "/docs/primeiro_dia.tsv"));
    ASSERT_TRUE(lista.open(QIODevice::ReadOnly | QIODevice::Text));
    for (const QString& linha : QString::fromUtf8(lista.readAll()).split(u'\n')) {
        if (linha.trimmed().isEmpty() || linha.startsWith(u'#')) {
            continue;
        }
        const QString palavras = linha.section(u'\t', 4).simplified();
        EXPECT_TRUE(secao.contains(palavras)) << "the README's guide does not say: " << palavras.toStdString();
    }
    struct Caso {
        const char* nome;
        QStringList passos;
        int fora;
    };
    const Caso casos[] = {
        {"the guide's steps", {"empresa", "cadastro cad_forma_pagamento", "configuracao CONTROLA_FLUXO_CAIXA",
                                "configuracao FORMA_PAGAMENTO_DINHEIRO"}, 0},
        {"a setting the guide does not name", {"empresa", "configuracao GRAVA_ESPELHO_XML_COMPRA"}, 1},
        {"a registration the guide does not name", {"empresa", "cadastro cad_cor_produto"}, 1},
        {"the money form before the payment form it names",
         {"empresa", "configuracao FORMA_PAGAMENTO_DINHEIRO", "cadastro cad_forma_pagamento"}, 1},
        {"not from the company's first window", {"cadastro cad_banco", "empresa"}, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(EstradaTest::foraDoGuia(c.passos, guia).size(), c.fora) << EstradaTest::foraDoGuia(c.passos, guia)
                                                                                 .join(u'\n')
                                                                                 .toStdString();
    }
}

}  // namespace
}  // namespace zx::test::estradas
