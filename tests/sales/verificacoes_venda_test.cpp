// The checks a sale makes of a price, the stock, the cheque credit, the last purchase and the
// customer's registration, with scripted answers and the real password dialog.
#include "app/sessao.h"
#include "app/udm.h"
#include "app/usenha_prevencao.h"
#include "common/janelas_compartilhadas.h"
#include "common/origem_dados.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "sales/rotinas_venda.h"
#include "platform/db/statement.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

namespace zx::test {
namespace verificacoes_venda {

// The password dialog's answer: the administrator's password, a wrong one, or cancelled.
enum class Senha { Nenhuma, Certa, Cancela };

// Gives the checks a fixed clock, a customer numbered 10 and the real password dialog, which
// comSenha answers by script. Company switches are set through empresa.
class VerificacoesVendaTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        // The base set-up runs first, and the hook then points at the real dialog, so the checks
        // open an actual window.
        mostra_senha_prevencao = executa_senha_prevencao;
        // Every date in the tests is counted from this day: 30 days before 20 June 2024 is 21 May,
        // and 31 days before is 20 May.
        relogio = [] { return QDateTime(QDate(2024, 6, 20), QTime(9, 0)); };
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (10, 'CLIENTE DEZ')");
    }
    // The hook, the clock and the data origin are globals that outlive the test, so they are put
    // back here even when a test ends early. The base tear-down comes last.
    void TearDown() override {
        mostra_senha_prevencao = nullptr;
        relogio = [] { return QDateTime::currentDateTime(); };
        origem_dados = QStringLiteral("Servidor");
        JanelaTest::TearDown();
    }
    // The text goes into the SET clause as it stands, so callers supply the quotes. Columns not
    // named keep their values from earlier calls, and the session is loaded again after the
    // update.
    void empresa(const std::string& set) {
        executa("UPDATE CAD_EMPRESA SET " + set + " WHERE CADASTRO = 1");
        carrega_dados_sessao();
    }
    // Runs the check answering the password dialog, if it opens, as told; the windows opened.
    QStringList comSenha(const std::function<void()>& acao, Senha senha) {
        // One script is queued for each window expected. With Nenhuma the list stays empty, and
        // the returned names let the caller verify that no window appeared.
        std::vector<std::function<void(Driver&)>> roteiros;
        if (senha != Senha::Nenhuma) {
            roteiros.push_back([senha](Driver& d) {
                if (senha == Senha::Certa) {
                    d.digita(QStringLiteral("edtsenha"), QStringLiteral("Modelo-de-Teste-1"));
                    d.clica(QStringLiteral("btnok"));
                } else {
                    d.clica(QStringLiteral("btncancelar"));
                }
            });
        }
        return comJanelas(acao, roteiros);
    }
};

// The four possible results are kept apart by value: 7.5 from the table, 10 as the normal price, 8
// as the promotion price and 0 when the user refuses the normal price.
TEST_F(VerificacoesVendaTest, TheUnitPriceComesFromTheTableOrThePromotionRules) {
    executa("INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 5, 'PARAFUSO')");
    executa("INSERT INTO MOV_TABELA_PRECO_VENDA (EMPRESA, NUMERO, DESCRICAO, EMISSAO) VALUES (1, 3, 'ATACADO', '2024-01-01')");
    executa("INSERT INTO MOV_IT_TABELA_PRECO_VENDA (EMPRESA, NUMERO, PRODUTO, PRECO_VENDA) VALUES (1, 3, 5, 7.5)");
    const QString validade = QStringLiteral("Utiliza o Preço de Promoção com Data de Validade");
    struct Caso {
        const char* nome;
        const char* tabela;   // UTILIZA_TABELA_PRECO_VENDA
        // "1" shuts promotions off before anything else is considered: that row has both a valid
        // period and the flag set to "2", and still gives 10.
        const char* permite;  // PERMITE_VENDER_PRECO_PROMOCAO
        // Chooses between two promotion rules. With true the dates decide and the flag is ignored,
        // so flag "1" can still give 8; with false the flag decides and the dates are blank.
        bool com_validade;
        // The product is listed in table 3 only, so 4 leads to the question. Answering yes does
        // not simply return 10: the promotion rules still apply, which gives 8 when the period
        // covers today.
        int numero_tabela;
        // Both ends of the period are inclusive, so 20/06/2024 to 20/06/2024 is valid on the fixed
        // day. An end of 19/06, a start of 21/06, an empty end or an unreadable start all give the
        // normal 10.
        const char* inicio;
        const char* fim;
        const char* flag;
        int resposta;  // -1: no question; 0 "Não"; 1 "Sim"
        double esperado;
    } casos[] = {
        {"price of the table", "2", "2", true, 3, "", "", "1", -1, 7.5},
        {"not in the table, refused", "2", "2", true, 4, "", "", "1", 0, 0},
        {"not in the table, normal price with promotion", "2", "2", true, 4, "20/06/2024", "20/06/2024", "1", 1, 8},
        {"no promotions allowed", "1", "1", true, 0, "01/06/2024", "30/06/2024", "2", -1, 10},
        {"promotion by the document's flag", "1", "2", false, 0, "", "", "2", -1, 8},
        {"no flag", "1", "2", false, 0, "", "", "1", -1, 10},
        {"start and end today", "1", "2", true, 0, "20/06/2024", "20/06/2024", "1", -1, 8},
        {"empty end date", "1", "2", true, 0, "01/06/2024", "", "1", -1, 10},
        {"expired", "1", "2", true, 0, "01/06/2024", "19/06/2024", "1", -1, 10},
        {"not started", "1", "2", true, 0, "21/06/2024", "30/06/2024", "1", -1, 10},
        {"unreadable date", "1", "2", true, 0, "xx", "30/06/2024", "1", -1, 10},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        {
            // This update does not load the session again by itself; the call to empresa below
            // does, so it must stay after this block.
            db::Statement st(banco(), "UPDATE CAD_EMPRESA SET TIPO_TABELA_PRECO_PROMOCAO = :TIPO WHERE CADASTRO = 1");
            st.param("TIPO") = c.com_validade ? validade : QStringLiteral("Outro");
            st.execute();
        }
        empresa(std::string("UTILIZA_TABELA_PRECO_VENDA = '") + c.tabela + "', PERMITE_VENDER_PRECO_PROMOCAO = '" +
                c.permite + "'");
        mensagens();
        // An answer is queued only where a question is expected, so that none is left over for a
        // later case.
        if (c.resposta >= 0) {
            messages().answers = {c.resposta == 1};
        }
        EXPECT_DOUBLE_EQ(calcula_preco_venda_produto(5, QString(), QStringLiteral("PARAFUSO"), c.numero_tabela, 10, 8,
                                                     QLatin1String(c.inicio), QLatin1String(c.fim),
                                                     QLatin1String(c.flag)),
                         c.esperado);
        // Kept in a variable because reading empties the list, and the failure text needs the same
        // messages again.
        const QStringList vistas = mensagens();
        if (c.resposta >= 0) {
            EXPECT_EQ(vistas, QStringList{QStringLiteral("Confirmação: O Produto ( 5 )  PARAFUSO\rnão se encontra na "
                                                         "Tabela de Preço de Venda. Desejas Utilizar o Preço de "
                                                         "Venda Normal do Produto ?")});
        } else {
            EXPECT_TRUE(vistas.isEmpty()) << vistas.join(QLatin1Char('\n')).toStdString();
        }
    }
}

TEST_F(VerificacoesVendaTest, StockChecksAskWarnAndMayRequireThePassword) {
    const QString incluir = QStringLiteral("\rDesejas Incluir o Produto na Venda ?");
    const QString negativo = QStringLiteral("Confirmação: O Produto PARAFUSO Encontra-se com o Estoque Negativo.") + incluir;
    // Stock of exactly 0 has its own wording, "Encontra-se com", while stock that falls short of
    // the quantity uses "Está com". The two texts are easily confused when editing.
    const QString zero = QStringLiteral("Confirmação: O Produto PARAFUSO Encontra-se com o Estoque Insuficiente.") + incluir;
    const QString insuficiente = QStringLiteral("Confirmação: O Produto PARAFUSO Está com o Estoque Insuficiente.") + incluir;
    const QString minimo =
        QStringLiteral("Atenção: O Produto PARAFUSO Ficará com Estoque Inferior ao Mínimo Cadastrado no Sistema.");
    struct Caso {
        const char* nome;
        const char* verifica;
        const char* senha;
        const char* controla;
        // What counts is stock less the committed amount. With 10 and 4 there are 6 free: asking
        // for 7 is short and brings the question, while asking for 6 passes but leaves 0, below a
        // minimum of 1, and brings the warning. With stock 1, a quantity of 0 is taken as 1, which
        // fits when nothing is committed and is short when 0.5 is.
        double estoque, empenhado, minimo, quantidade;
        int resposta;  // -1 none
        // The password comes on top of the message and does not replace it. Answering yes to
        // negative stock and then cancelling the password still refuses the product, and a warning
        // about the minimum becomes a refusal in the same way.
        Senha dialogo;
        bool esperado;
        QString mensagem;
    } casos[] = {
        {"switch off", "1", "1", "2", -5, 0, 0, 1, -1, Senha::Nenhuma, true, {}},
        {"product without stock control", "2", "1", "1", -5, 0, 0, 1, -1, Senha::Nenhuma, true, {}},
        {"negative, yes", "2", "1", "2", -1, 0, 0, 1, 1, Senha::Nenhuma, true, negativo},
        {"negative, no", "2", "1", "2", -1, 0, 0, 1, 0, Senha::Nenhuma, false, negativo},
        {"zero, yes", "2", "1", "2", 0, 0, 0, 1, 1, Senha::Nenhuma, true, zero},
        {"all committed", "2", "1", "2", 4, 4, 0, 1, 0, Senha::Nenhuma, false, insuficiente},
        {"quantity above what is free", "2", "1", "2", 10, 4, 0, 7, 0, Senha::Nenhuma, false, insuficiente},
        {"quantity 0 counts as 1", "2", "1", "2", 1, 0, 0, 0, -1, Senha::Nenhuma, true, {}},
        {"quantity 0 counts as 1 and is short", "2", "1", "2", 1, 0.5, 0, 0, 0, Senha::Nenhuma, false, insuficiente},
        {"below the minimum", "2", "1", "2", 10, 4, 1, 6, -1, Senha::Nenhuma, true, minimo},
        {"below the minimum, password given", "2", "2", "2", 10, 4, 1, 6, -1, Senha::Certa, true, minimo},
        {"below the minimum, password cancelled", "2", "2", "2", 10, 4, 1, 6, -1, Senha::Cancela, false, minimo},
        {"negative, yes, password cancelled", "2", "2", "2", -1, 0, 0, 1, 1, Senha::Cancela, false, negativo},
        {"enough stock needs no password", "2", "2", "2", 10, 0, 1, 1, -1, Senha::Nenhuma, true, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        empresa(std::string("VERIFICA_ESTOQUE_PRODUTO_VENDA = '") + c.verifica + "', USA_SENHA_VENDA_SEM_ESTOQUE = '" +
                c.senha + "'");
        mensagens();
        if (c.resposta >= 0) {
            messages().answers = {c.resposta == 1};
        }
        bool r = false;
        const QStringList janelas = comSenha(
            [&] {
                r = verifica_estoque_produto_venda(QStringLiteral("PARAFUSO"), QLatin1String(c.controla),
                                                   QStringLiteral("1"), c.estoque, c.empenhado, c.minimo,
                                                   c.quantidade);
            },
            c.dialogo);
        EXPECT_EQ(r, c.esperado);
        // A missing dialog and an unexpected one both fail here, even when the result happens to
        // be right.
        EXPECT_EQ(janelas.size(), c.dialogo == Senha::Nenhuma ? 0 : 1) << janelas.join(QLatin1Char(' ')).toStdString();
        const QStringList vistas = mensagens();
        // An empty expected text means that no message at all may appear.
        EXPECT_EQ(vistas, c.mensagem.isEmpty() ? QStringList{} : QStringList{c.mensagem});
    }
}

// Open cheques are subtracted from the limit. Of the four in the third case only the 300 marked
// "Pendente" counts, so 1000 leaves 700 and the other 275 is ignored.
TEST_F(VerificacoesVendaTest, ChequeCreditLeavesOutSettledChequesAndComparesInCents) {
    struct Caso {
        const char* nome;
        std::vector<std::pair<double, const char*>> cheques;
        // A limit of 0 gives a balance of 0, not a negative one, even with 100 pending. Likewise
        // 1200 pending against 1000 gives 0 and not -200.
        double limite;
        double esperado;
    } casos[] = {
        {"no limit", {{100, "Pendente"}}, 0, 0},
        {"no cheques", {}, 1000, 1000},
        {"open cheques", {{300, "Pendente"}, {200, "Repassado"}, {50, "Devolvido"}, {25, "Depósito Liberado"}}, 1000, 700},
        {"open cheques that reach the limit once rounded", {{999.999, "Pendente"}}, 1000, 0},
        {"above the limit", {{1200, "Pendente"}}, 1000, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Cheque numbers restart at 1 in each case, so the rows of the previous case have to go
        // first.
        executa("DELETE FROM MOV_CHEQUE_RECEBIDO");
        int n = 0;
        for (const auto& [valor, status] : c.cheques) {
            executa("INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, CLIENTE, VALOR, STATUS) VALUES (1, " +
                    std::to_string(++n) + ", 10, " + std::to_string(valor) + ", '" + status + "')");
        }
        // The tolerance is far below a cent, so the 999.999 case would fail if the function
        // returned the unrounded difference of 0.001.
        EXPECT_NEAR(calcula_saldo_disponivel_cheque(10, c.limite), c.esperado, 1e-9);
    }
}

TEST_F(VerificacoesVendaTest, ACustomerWithoutRecentPurchasesIsRemindedOnTheServerOnly) {
    empresa("MENSAGEM_ULTIMA_COMPRA_CLIENTE = '2', DIAS_ULTIMA_COMPRA_CLIENTE = 30");
    const QString aviso = QStringLiteral("Atenção: O Cliente selecionado não possúi nenhuma compra nos ultimos 30 dias.");
    // An order from exactly 30 days ago still counts as recent; moving it back one day below
    // brings the reminder.
    executa("INSERT INTO MOV_PEDIDO_VENDA (EMPRESA, NUMERO, CLIENTE, EMISSAO, EMISSAO_CRIPTOGRAFADO) VALUES (1, 1, 10, '2024-05-21', 'X')");
    verifica_ultima_compra_cliente(10);
    EXPECT_TRUE(mensagens().isEmpty());  // 30 days ago
    executa("UPDATE MOV_PEDIDO_VENDA SET EMISSAO = '2024-05-20'");
    verifica_ultima_compra_cliente(10);
    EXPECT_EQ(mensagens(), QStringList{aviso});
    // The order is still 31 days old, so the silence that follows shows that a row in this second
    // table counts as a purchase too.
    executa("INSERT INTO MOV_RECEITA (EMPRESA, NUMERO, CLIENTE, EMISSAO) VALUES (1, 1, 10, '2024-06-20')");
    verifica_ultima_compra_cliente(10);
    EXPECT_TRUE(mensagens().isEmpty());
    // Customer 11 has no purchases here and would be reminded on the server, so the silence comes
    // from the data origin alone.
    origem_dados = QStringLiteral("Frente Caixa");
    verifica_ultima_compra_cliente(11);
    EXPECT_TRUE(mensagens().isEmpty());
    origem_dados = QStringLiteral("Servidor");
    // Only the number of days changes; the reminder switch keeps the "2" set at the start of the
    // test. With 0 days, a purchase made yesterday is already too old.
    empresa("DIAS_ULTIMA_COMPRA_CLIENTE = 0");
    executa("UPDATE MOV_RECEITA SET EMISSAO = '2024-06-19'");
    verifica_ultima_compra_cliente(10);
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "Atenção: O Cliente selecionado não possúi nenhuma compra nos ultimos 0 dias.")});
}

TEST_F(VerificacoesVendaTest, AnOutdatedRegistrationNeedsThePassword) {
    const QString aviso = QStringLiteral(
        "Atenção: Os dados do cliente selecionado estão desatualizados!\n\nÉ necessário atualizar os dados cadastrais "
        "deste cliente.\n\nPara continuar sem atualizar, é necessário informar a senha administrativa.");
    struct Caso {
        const char* nome;
        const char* liga;
        // Customer 0 passes without a check, even with the switch on.
        int cliente;
        // A customer who was never updated is treated as out of date, not as exempt.
        const char* atualizado;  // NULL for never
        // Also sets the other expectations: Nenhuma means no window and no message, while the
        // other two values mean one password window and one warning, whatever the final result.
        Senha senha;
        bool esperado;
    } casos[] = {
        {"switch off", "1", 10, "2020-01-01", Senha::Nenhuma, true},
        {"customer 0", "2", 0, "2020-01-01", Senha::Nenhuma, true},
        {"30 days ago", "2", 10, "2024-05-21", Senha::Nenhuma, true},
        {"31 days ago, password given", "2", 10, "2024-05-20", Senha::Certa, true},
        {"31 days ago, cancelled", "2", 10, "2024-05-20", Senha::Cancela, false},
        {"never updated", "2", 10, nullptr, Senha::Cancela, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        empresa(std::string("ATUALIZA_CLIENTE_PERIODO = '") + c.liga + "', DIAS_ATUALIZA_CLIENTE_PERIODO = 30");
        // The value is quoted here because NULL has to reach the statement without quotes.
        executa(std::string("UPDATE CAD_PESSOA SET CLI_DATA_ULTIMA_ATUALIZACAO = ") +
                (c.atualizado ? std::string("'") + c.atualizado + "'" : std::string("NULL")) + " WHERE CADASTRO = 10");
        mensagens();
        bool r = false;
        const QStringList janelas = comSenha([&] { r = verifica_atualizacao_cadastro_cliente(c.cliente); }, c.senha);
        EXPECT_EQ(r, c.esperado);
        EXPECT_EQ(janelas, c.senha == Senha::Nenhuma ? QStringList{} : QStringList{QStringLiteral("frmsenha_prevencao")});
        EXPECT_EQ(mensagens(), c.senha == Senha::Nenhuma ? QStringList{} : QStringList{aviso});
    }
}

TEST_F(VerificacoesVendaTest, ABlockedCustomerNeedsThePasswordAndHearsTheReason) {
    struct Caso {
        const char* nome;
        bool cheque;
        const char* bloqueio;
        // A reason made up of spaces counts as none, so the message ends without the "Motivo"
        // part. A reason on a customer who is not blocked is not shown.
        const char* motivo;
        Senha senha;
        bool esperado;
        const char* mensagem;
    } casos[] = {
        {"store credit free", false, "1", "", Senha::Nenhuma, true, nullptr},
        {"store credit blocked with a reason", false, "2", "ATRASOS", Senha::Certa, true,
         "Atenção: O cliente informado está bloqueado para vendas no crediário.\r\rMotivo: ATRASOS"},
        {"store credit blocked, blank reason, cancelled", false, "2", "   ", Senha::Cancela, false,
         "Atenção: O cliente informado está bloqueado para vendas no crediário."},
        {"cheques blocked", true, "2", "", Senha::Cancela, false,
         "Atenção: O cliente informado está bloqueado para vendas com cheques."},
        {"cheques free", true, "1", "X", Senha::Nenhuma, true, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Columns not named keep the value of the previous case. Store credit is therefore still
        // blocked when the cheque cases run, and "cheques free" shows that the cheque check does
        // not look at it.
        executa(std::string("UPDATE CAD_PESSOA SET ") +
                (c.cheque ? "CLI_BLOQUEAR_VENDA_CHEQUE" : "CLI_BLOQUEAR_VENDA_CREDIARIO") + " = '" + c.bloqueio +
                "', CLI_MOTIVO_CLIENTE_BLOQUEADO = '" + c.motivo + "' WHERE CADASTRO = 10");
        // Both flags start as true so that the check after the call proves it clears both,
        // whichever of the two functions ran and whether or not the customer was blocked.
        analisa_limite_cheque = analisa_limite_crediario = true;
        mensagens();
        bool r = false;
        comSenha([&] { r = c.cheque ? verifica_bloqueio_cheque_cliente(10) : verifica_bloqueio_crediario_cliente(10); },
                 c.senha);
        EXPECT_EQ(r, c.esperado);
        EXPECT_FALSE(analisa_limite_cheque || analisa_limite_crediario);
        EXPECT_EQ(mensagens(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
    }
}

TEST_F(VerificacoesVendaTest, PendingReturnsAreCountedAndNamed) {
    // Varies just the three columns that decide whether a return is pending; customer, company and
    // series stay the same.
    const auto nota = [this](int numero, const char* finalidade, const char* status, const char* recebida) {
        executa("INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, CLIENTE, FINALIDADE_EMISSAO_NFE, STATUS, "
                "DEVOLUCAO_RECEBIDA) VALUES (1, 1, " +
                std::to_string(numero) + ", 10, '" + finalidade + "', '" + status + "', '" + recebida + "')");
    };
    EXPECT_EQ(consulta_devolucao_pendente_cliente(10, QStringLiteral("Número")), 0);
    // This is the one invoice that should count. Each of the next three differs from it in a
    // single condition: already received, not yet authorised, or not a return.
    nota(7, "Devolução", "NFE Autorizada", "1");
    nota(8, "Devolução", "NFE Autorizada", "2");
    nota(9, "Devolução", "NFE Gerada", "1");
    nota(11, "Normal", "NFE Autorizada", "1");
    EXPECT_EQ(consulta_devolucao_pendente_cliente(10, QStringLiteral("Quantidade")), 1);
    // The second argument chooses what the integer means: the count of pending returns, or the
    // number of the invoice, here 7.
    EXPECT_EQ(consulta_devolucao_pendente_cliente(10, QStringLiteral("Número")), 7);
    // An unknown mode gives 0 without an error, the same value as a customer with nothing pending,
    // so a caller cannot tell the two apart.
    EXPECT_EQ(consulta_devolucao_pendente_cliente(10, QStringLiteral("Outro")), 0);
    EXPECT_EQ(consulta_devolucao_pendente_cliente(12, QStringLiteral("Quantidade")), 0);
}

}  // namespace verificacoes_venda
}  // namespace zx::test
