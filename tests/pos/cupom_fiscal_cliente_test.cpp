// The coupon's buyer and seller through the window, reading the server the till syncs from:
// the consumer sends the operator to the lookup, loyalty cards found, inactive or unknown,
// the seller check, the observation handed back, and the blinking birthday notice.

#include "app/sessao.h"
#include "common/uglobal.h"
#include "pos/umov_cupom_fiscal_cliente.h"
#include "sales/frente_caixa_teste.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

namespace zx::test {
namespace cliente_cupom_teste {

class CupomClienteTest : public FrenteCaixaVendaTest {
protected:
    void SetUp() override {
        FrenteCaixaVendaTest::SetUp();
        modo_off_line = falha_conexao_servidor = false;
        usa_impressora_fiscal = QStringLiteral("Sim");
        executaCaixa("INSERT INTO CAD_FRENTE_CAIXA (EMPRESA, CADASTRO) VALUES (1, 7)");
        diretorio_anterior_ = diretorio_programa;
        diretorio_programa = pasta_.path();
        QDir().mkpath(pasta_.filePath(QStringLiteral("picture/ecf")));
        QImage figura(8, 8, QImage::Format_RGB32);
        figura.fill(Qt::gray);
        figura.save(pasta_.filePath(QStringLiteral("picture/ecf/fnd_cliente.JPG")), "JPG");
        const char* pessoas[] = {
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_VENDEDOR, ENDERECO, "
            "NUMERO_ENDERECO) "
            "VALUES (20, 'MARIA COMPRADORA', '2', '1', 'RUA UM', '10')",
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_VENDEDOR) VALUES (21, "
            "'PEDRO FORNECEDOR', '1', '1')",
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_VENDEDOR) VALUES (22, 'ANA "
            "CLIENTE', '2', '1')",
            "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, TIPO_VENDEDOR) VALUES (23, "
            "'VICTOR VENDEDOR', '1', '2')",
            "INSERT INTO CAD_IT_PESSOA_CARTAO_FIDELIDADE (CLIENTE, SEQ, NUMERO_CARTAO_FIDELIDADE, "
            "INATIVO) "
            "VALUES (20, 1, 500, 'Nao')",
            "INSERT INTO CAD_IT_PESSOA_CARTAO_FIDELIDADE (CLIENTE, SEQ, NUMERO_CARTAO_FIDELIDADE, "
            "INATIVO) "
            "VALUES (20, 2, 501, 'Sim')",
        };
        for (const char* s : pessoas) {
            executa(s);
        }
        empresa("1", "1", "1");
        mensagens();
    }
    void TearDown() override {
        if (janela_) {
            delete janela_.data();
        }
        diretorio_programa = diretorio_anterior_;
        usa_impressora_fiscal.clear();
        messages().answers.clear();
        FrenteCaixaVendaTest::TearDown();
    }
    // The till company: reads customers from the server, and its three switches.
    void empresa(const char* cartao, const char* vendedor, const char* aniversario) {
        db::Statement st(
            dm_frente_caixa->Firebird,
            "UPDATE CAD_EMPRESA SET USA_DADOS_SINCRONIZADOS_ECF = '2', UTILIZA_CARTAO_FIDELIDADE = "
            ":C, "
            "IDENTIFICA_VENDEDOR_ECF = :V, MOSTRA_ANIVERSARIO_CLIENTE_CF = :A WHERE CADASTRO = 1");
        st.param("C") = QString::fromLatin1(cartao);
        st.param("V") = QString::fromLatin1(vendedor);
        st.param("A") = QString::fromLatin1(aniversario);
        st.execute();
        carrega_dados_sessao_frente_caixa();
    }
    Driver abre(int cliente, int cartao = 0, QString observacao = {}, bool por_cartao = false) {
        TrocaPagamento troca;
        troca.cliente_selecionado = cliente;
        troca.numero_cartao_fidelidade = cartao;
        troca.identifica_cartao_fidelidade = por_cartao;
        troca.observacao_adicional_cupom = std::move(observacao);
        troca_ = troca;
        auto* j = new Tfrmmov_cupom_fiscal_cliente(troca);
        j->devolve_em(&troca_);
        janela_ = j;
        j->show();
        QApplication::setActiveWindow(j);
        QCoreApplication::processEvents();
        return Driver(j);
    }
    bool aberta() {
        QCoreApplication::processEvents();
        return janela_ && janela_->isVisible();
    }

    TrocaPagamento troca_;
    QPointer<Tfrmmov_cupom_fiscal_cliente> janela_;
    QTemporaryDir pasta_;
    QString diretorio_anterior_;
};

TEST_F(CupomClienteTest, OConsumidorAbreAConsultaEOCartaoDesconhecidoNao) {
    TelaSubstituta consulta(QStringLiteral("frmcons_pessoa"));
    for (int cliente : {1, 0}) {
        Driver d = abre(cliente);
        EXPECT_EQ(janela_->windowTitle(), QStringLiteral("Informações do Cliente"));
        EXPECT_EQ(d.texto(QStringLiteral("edtcliente")), QString());
        janela_->reject();
    }
    EXPECT_EQ(consulta.aberturas, 2);
    {
        Driver d = abre(20);
        EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QStringLiteral("MARIA COMPRADORA"));
        EXPECT_EQ(d.texto(QStringLiteral("edtendereco")), QStringLiteral("RUA UM, 10"));
        janela_->reject();
    }
    empresa("2", "1", "1");
    Driver d = abre(0, 999, {}, true);
    EXPECT_EQ(janela_->windowTitle(), QStringLiteral("Informações do Cartão Fidelidade"));
    EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QString());
    EXPECT_EQ(consulta.aberturas, 2);
}

TEST_F(CupomClienteTest, QuemNaoEClienteEhRecusadoEF3ForaDoArAvisa) {
    TelaSubstituta cadastro(QStringLiteral("frmcad_pessoa"));
    Driver d = abre(20);
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("21"));
    d.foca(QStringLiteral("edtobservacao"));
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: PEDRO FORNECEDOR não está configurado como Cliente. Verifique...")});
    EXPECT_EQ(d.texto(QStringLiteral("edtnome")), QString());
    d.foca(QStringLiteral("edtcliente"));
    d.tecla(Qt::Key_F3);
    EXPECT_EQ(cadastro.aberturas, 1);
    modo_off_line = true;
    d.foca(QStringLiteral("edtcliente"));
    d.tecla(Qt::Key_F3);
    modo_off_line = false;
    EXPECT_EQ(cadastro.aberturas, 1);
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral(
                  "Atenção: Não Foi Possível Estabelecer Conexão com o Servidor. Verifique...")});
}

TEST_F(CupomClienteTest, CartaoAtivoInativoOuInexistenteNoOk) {
    empresa("2", "1", "1");
    struct Caso {
        const char* cartao;
        const char* mensagem;  // nullptr: accepted
    } casos[] = {
        {"500", nullptr},
        {"501", "O Nº do Cartão Fidelidade encontra-se Inativo. Verifique..."},
        {"999", "Cliente não Informado ou Inexistente. Verifique..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cartao);
        Driver d = abre(0, 0, {}, true);
        d.digita(QStringLiteral("edtcliente"), QString::fromLatin1(c.cartao));
        d.digita(QStringLiteral("edtobservacao"), QStringLiteral("ENTREGAR A TARDE"));
        mensagens();
        d.clica(QStringLiteral("btnok"));
        if (c.mensagem) {
            EXPECT_EQ(mensagens(),
                      QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
            EXPECT_TRUE(aberta());
            janela_->reject();
            QCoreApplication::processEvents();
            EXPECT_FALSE(troca_.confirmado);
        } else {
            EXPECT_FALSE(aberta());
            EXPECT_TRUE(troca_.confirmado);
            EXPECT_EQ(troca_.cliente_selecionado, 20);
            EXPECT_EQ(troca_.numero_cartao_fidelidade, 500);
        }
        // The observation comes back whether or not OK went through.
        EXPECT_EQ(troca_.observacao_adicional_cupom, QStringLiteral("ENTREGAR A TARDE"));
    }
}

TEST_F(CupomClienteTest, ComIdentificacaoDoVendedorRecusaQuemNaoEVendedor) {
    empresa("1", "2", "1");
    struct Caso {
        const char* vendedor;
        const char* mensagem;
    } casos[] = {
        {"22", "ANA CLIENTE não está configurado como Vendedor. Verifique..."},
        {"", "Vendedor não Informado ou Inexistente. Verifique..."},
        {"23", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.vendedor);
        Driver d = abre(20);
        d.controle<QLineEdit>(QStringLiteral("edtvendedor"))
            ->setText(QString::fromLatin1(c.vendedor));
        mensagens();
        d.clica(QStringLiteral("btnok"));
        if (c.mensagem) {
            EXPECT_EQ(mensagens(),
                      QStringList{QStringLiteral("Atenção: ") + QString::fromUtf8(c.mensagem)});
            EXPECT_TRUE(aberta());
            janela_->reject();
            QCoreApplication::processEvents();
        } else {
            EXPECT_TRUE(troca_.confirmado);
            EXPECT_EQ(troca_.vendedor_selecionado, 23);
            EXPECT_EQ(troca_.cliente_selecionado, 20);
            EXPECT_EQ(troca_.numero_cartao_fidelidade, 0);
        }
    }
}

TEST_F(CupomClienteTest, OAniversarioPiscaACada500ms) {
    empresa("1", "1", "2");
    db::Statement st(banco(), "UPDATE CAD_PESSOA SET CLI_DATA_NASCIMENTO = :D WHERE CADASTRO = 22");
    st.param("D") = QDate::currentDate().addYears(-30);
    st.execute();
    Driver d = abre(20);
    EXPECT_FALSE(janela_->Timer1->isActive());
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("22"));
    d.foca(QStringLiteral("edtobservacao"));
    ASSERT_TRUE(janela_->Timer1->isActive());
    EXPECT_EQ(janela_->Timer1->interval(), 500);
    EXPECT_FALSE(janela_->lblaniversario->text().isEmpty());
    const bool antes = janela_->lblaniversario->isVisible();
    janela_->Timer1Timer();
    EXPECT_NE(janela_->lblaniversario->isVisible(), antes);
    janela_->Timer1Timer();
    EXPECT_EQ(janela_->lblaniversario->isVisible(), antes);
    // Another customer stops the blinking.
    d.digita(QStringLiteral("edtcliente"), QStringLiteral("20"));
    d.foca(QStringLiteral("edtobservacao"));
    EXPECT_FALSE(janela_->Timer1->isActive());
    EXPECT_FALSE(janela_->lblaniversario->isVisible());
}

}  // namespace cliente_cupom_teste
}  // namespace zx::test
