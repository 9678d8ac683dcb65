#pragma once
// What the tests of the invoice window's actions stand on: the sales fixture's company issuing
// NF-e with the test certificate, its component keeping files as the program sets it, the
// window's record and its actions with hooks that note what they were asked, and stand-ins for
// the receivable and payable windows of later subsystems.

#include "platform/report/report_fixtures.h"  // also prints a QString as text in failures
#include "sales/fixture_nota_venda.h"
#include "sales/gera_nfe_teste.h"

#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <memory>
#include <ostream>
#include <string>

inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '[' << l.join(QStringLiteral(" || ")).toStdString() << ']';
}

namespace zx {
class AcoesNotaVenda;
class NotaFiscalVenda;
namespace db {
class Connection;
class Transaction;
}  // namespace db
}  // namespace zx

namespace zx::test {

// Another workstation's transaction, holding the rows `sql` changed until it ends.
class OutraEstacao {
public:
    explicit OutraEstacao(const std::string& sql);
    ~OutraEstacao();
    OutraEstacao(const OutraEstacao&) = delete;
    OutraEstacao& operator=(const OutraEstacao&) = delete;

private:
    std::unique_ptr<db::Connection> conexao_;
    std::unique_ptr<db::Transaction> transacao_;
};

// A stand-in for a later window that answers through `confirmado`, as the cheque-situation
// windows do.
struct TelaConfirmacao {
    TelaConfirmacao(const QString& nome, bool confirma);
    ~TelaConfirmacao();
    QString nome;
    int aberturas = 0;
};

class AcoesNotaTest : public NotaVendaTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The stored invoice `numero` shown in the record, as the window holds it after its save
    // (`estado` 1: a new invoice numbered at the save, its number in numero_documento).
    void mostra(int numero, int estado = 0);
    QString coluna(int numero, const char* c);
    void empresaNfe(bool utiliza);
    // Runs an action with the questions answered in turn; the messages shown (an abort is noted
    // in `chamadas`).
    QStringList executaAcao(void (AcoesNotaVenda::*acao)(), std::deque<bool> respostas = {});
    // One receivable title of 100.00 for invoice `numero`, paid in cash.
    void titulo(int numero);
    // The report library reads the test's database through an INI in `pasta`.
    void preparaBiblioteca();
    QTemporaryDir pasta;

    std::unique_ptr<NotaFiscalVenda> nf;
    std::unique_ptr<AcoesNotaVenda> acoes;
    QStringList chamadas;  // the window hooks called, in order
};

}  // namespace zx::test
