#include "sales/acoes_nota_teste.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/arquivos_processos.h"
#include "common/relogio.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/nfe/nfe.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/ui/abort.h"
#include "sales/acoes_nota_venda.h"
#include "sales/nota_fiscal_venda.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"

#include <QDialog>
#include <QFile>
#include <QShowEvent>
#include <QTimer>

namespace zx::test {

namespace {

class DialogoConfirmacao : public QDialog {
public:
    DialogoConfirmacao(TelaConfirmacao& t, bool confirma, QWidget* pai)
        : QDialog(pai), t_(t), confirma_(confirma) {
        setObjectName(t.nome);
        setModal(true);
    }

protected:
    // The opening is counted and the answer left in the global `confirmado` before the dialog
    // closes, so the caller finds it once the dialog returns. Accepting waits for a zero timer,
    // which runs from the event loop after the show has finished.
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        ++t_.aberturas;
        confirmado = confirma_;
        QTimer::singleShot(0, this, &QDialog::accept);
    }

private:
    TelaConfirmacao& t_;
    bool confirma_;
};

}  // namespace

OutraEstacao::OutraEstacao(const std::string& sql) : conexao_(std::make_unique<db::Connection>()) {
    conexao_->setParams(dm->Firebird.params());
    conexao_->connect();
    transacao_ = std::make_unique<db::Transaction>(*conexao_);
    transacao_->start();
    conexao_->executeImmediate(sql, transacao_.get());
}

// The rollback frees the rows and drops the change, so the database keeps what it had. The
// transaction is released before the connection it was built on.
OutraEstacao::~OutraEstacao() {
    transacao_->rollback();
    transacao_.reset();
}

TelaConfirmacao::TelaConfirmacao(const QString& n, bool confirma) : nome(n) {
    // The factory keeps a pointer to this object to count openings, so the object must stay where
    // it is while registered; the destructor takes the screen out again.
    registerScreen(nome, [this, confirma](QWidget* pai) -> std::unique_ptr<QDialog> {
        return std::make_unique<DialogoConfirmacao>(*this, confirma, pai);
    });
}

TelaConfirmacao::~TelaConfirmacao() {
    unregisterScreen(nome);
}

void AcoesNotaTest::SetUp() {
    NotaVendaTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) {
        return;
    }
    prepara_emissao_nfe();
    empresaNfe(true);
    // Files kept as the program's settings keep them (by emission month, under the literal).
    fiscal::TConfiguracoesNFe& c = fiscal::componentes_fiscais().ZxNFe1.Configuracoes();
    const std::string pasta = fiscal::pasta_documentos_nfe().toStdString();
    c.Arquivos().DefinePathSalvar(pasta);
    c.Arquivos().PathNFe = pasta;
    c.Arquivos().AdicionarLiteral = true;
    c.Arquivos().EmissaoPathNFe = true;
    c.Arquivos().DefineSepararPorMes(true);
    c.Geral().Salvar = true;
    nf = std::make_unique<NotaFiscalVenda>(dm->Firebird);
    JanelaNotaVenda j;
    j.foca = [this](const QString& campo) { chamadas << QStringLiteral("foca ") + campo; };
    j.bloqueia = [this] { chamadas << QStringLiteral("bloqueia"); };
    j.libera = [this] { chamadas << QStringLiteral("libera"); };
    j.limpar = [this] { chamadas << QStringLiteral("limpar"); };
    j.imprimir = [this] { chamadas << QStringLiteral("imprimir"); };
    acoes = std::make_unique<AcoesNotaVenda>(*nf, std::move(j));
    modelo_documento_fiscal = QStringLiteral("NFe");
    mensagens();
}

void AcoesNotaTest::TearDown() {
    acoes.reset();
    nf.reset();
    qunsetenv("ZX_INI");
    abridor_arquivo_desktop = nullptr;
    modelo_documento_fiscal.clear();
    // Puts the clock back to the system's time, so that a test which fixed it doesn't pass its
    // date on to the next.
    relogio = [] { return QDateTime::currentDateTime(); };
    NotaVendaTest::TearDown();
}

void AcoesNotaTest::empresaNfe(bool utiliza) {
    // In this column '2' means yes and '1' means no.
    empresa(utiliza ? "UTILIZA_NFE = '2'" : "UTILIZA_NFE = '1'");
}

void AcoesNotaTest::mostra(int numero, int estado) {
    // State and number are set before the record is opened, so both are in place when an action
    // reads them.
    nf->estado_registro_nota = estado;
    numero_documento = numero;
    nf->abre(1, numero);
}

QStringList AcoesNotaTest::executaAcao(void (AcoesNotaVenda::*acao)(), std::deque<bool> respostas) {
    messages().answers = std::move(respostas);
    chamadas.clear();
    // An abort is noted after the hooks called before it, so the list shows how far the action
    // went. Other exceptions go on to the test.
    try {
        (acoes.get()->*acao)();
    } catch (const Abort&) {
        chamadas << QStringLiteral("abortou");
    }
    return mensagens();
}

void AcoesNotaTest::titulo(int numero) {
    const std::string n = std::to_string(numero);
    executa(
        "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, "
        "NUMERO_DOCUMENTO, SERIE, "
        "PARCELA, VENCIMENTO, VALOR, SALDO, FORMA_PAGAMENTO_NFE) VALUES (1, 'NF', 'NF', 1, " +
        n + ", " + n + ", '1', 1, DATE '2027-01-10', 100, 100, '01')");
}

void AcoesNotaTest::preparaBiblioteca() {
    // The INI names `pasta` as the server folder, so the database is linked there as DADOS.FDB.
    // The INI is closed, and so fully written, before ZX_INI points to it.
    ASSERT_TRUE(QFile::link(QString::fromStdString(dm->Firebird.params().database),
                            pasta.filePath(QStringLiteral("DADOS.FDB"))));
    QFile ini(pasta.filePath(QStringLiteral("zentorix.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[Zentorix]\nEmpresa=1\nServidor=%1\n").arg(pasta.path()).toUtf8());
    ini.close();
    qputenv("ZX_INI", ini.fileName().toLocal8Bit());
}

QString AcoesNotaTest::coluna(int numero, const char* c) {
    // `c` may name several columns. With no such invoice the result is an empty string, not an
    // error.
    return linhas(QStringLiteral("SELECT %1 FROM MOV_NOTA_FISCAL_VENDA WHERE EMPRESA = 1 AND SERIE "
                                 "= 1 AND NUMERO = %2")
                      .arg(QLatin1String(c))
                      .arg(numero))
        .value(0);
}

}  // namespace zx::test
