/*
 * Decides whether settled money reaches the account statement and words the reason when it does
 * not. The company's cash flow switch is tested before the payment forms, because with it off
 * their kind no longer matters. formas_inseridas has to run while the new rows are still pending,
 * since it finds them by their update status; its result can then feed avisa_baixa_sem_extrato
 * once the save is done. forma_dinheiro_para_baixa works the other way round, before the save, and
 * stops it.
 */
#include "finance/receivables/aviso_extrato.h"

#include "app/udm.h"
#include "common/mensagens.h"
#include "common/uglobal.h"
#include "platform/db/clientdataset.h"
#include "platform/db/statement.h"

#include <QStringList>

#include <algorithm>

namespace zx {

namespace {

// Worded as the tail of a sentence, with no capital and no full stop, because the messages join it
// after a colon and close the sentence themselves.
const QString kChave = QStringLiteral(
    "a opção \"01 - Controla Fluxo de Caixa / Conta Corrente\", na página \" Financeiro \" das "
    "Configurações do Sistema (menu 1.13.6), está desmarcada");
const QString kTipoBaixa = QStringLiteral(
    "Somente as Formas de Pagamento com o \"Tipo da Baixa\" \"Financeiro\" são Lançadas no Extrato "
    "(menu 5.1.7 - Forma de Pagamento).");

}  // namespace

bool controla_fluxo_caixa() {
    return controla_fluxo_caixa(dm->Firebird);
}

bool controla_fluxo_caixa(db::Connection& banco) {
    // Read as stored, as the posting triggers read it, not the session's copy of the company.
    db::Statement st(banco, "SELECT CONTROLA_FLUXO_CAIXA FROM CAD_EMPRESA WHERE CADASTRO = :EMPRESA");
    st.param("EMPRESA") = empresa_atual;
    st.execute();
    // A company row that is not found counts as switched off, as does a stored value other than
    // "2".
    return st.next() && st.field(0).asString() == QLatin1String("2");
}

QString aviso_extrato_sem_fluxo() {
    if (controla_fluxo_caixa()) {
        return {};
    }
    return QStringLiteral("Os Pagamentos e Recebimentos Baixados não são Lançados neste Extrato: ") + kChave +
           QStringLiteral(". ") + kTipoBaixa;
}

// With the switch off the forms are not looked up at all. With it on, a form used by several rows
// is reported once: {1, 4, 1} looks up 1 and 4 a single time.
QString motivo_baixa_sem_extrato(const std::vector<int>& formas) {
    if (!controla_fluxo_caixa()) {
        return QStringLiteral("Os Valores desta Baixa não são Lançados no Extrato Financeiro ( Caixa / Banco ): ") +
               kChave + QStringLiteral(".");
    }
    std::vector<int> vistas;
    QStringList fora;
    db::Statement st(dm->Firebird,
                     "SELECT DESCRICAO, TIPO_BAIXA FROM CAD_FORMA_PAGAMENTO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO");
    for (int forma : formas) {
        if (std::find(vistas.begin(), vistas.end(), forma) != vistas.end()) {
            continue;
        }
        vistas.push_back(forma);
        st.param("EMPRESA") = empresa_atual;
        st.param("CADASTRO") = forma;
        st.execute();
        if (!st.next()) {
            fora << QStringLiteral("- Forma de Pagamento %1 não Cadastrada").arg(forma);
            continue;
        }
        const QString descricao = st.field(0).asString().trimmed();
        const QString tipo = st.field(1).asString().trimmed();
        // Reads the result to its end before the same statement is executed again for the next
        // form.
        while (st.next()) {
        }
        if (tipo != QLatin1String("Financeiro")) {
            fora << QStringLiteral("- ") + descricao + QStringLiteral(": Tipo da Baixa ") +
                        (tipo.isEmpty() ? QStringLiteral("não Informado") : QStringLiteral("\"") + tipo + u'"');
        }
    }
    if (fora.isEmpty()) {
        return {};
    }
    return QStringLiteral("Os Valores Baixados com estas Formas de Pagamento não foram Lançados no Extrato Financeiro "
                          "( Caixa / Banco ):\n") +
           fora.join(u'\n') + QStringLiteral("\n\n") + kTipoBaixa;
}

// Two results without forms differ: nullopt means the dataset is closed or has no inserted row,
// while an empty vector means rows were inserted but each was paid by cheque, so the switch still
// has to be checked.
std::optional<std::vector<int>> formas_inseridas(db::ClientDataSet& itens, const char* coluna_cheque) {
    if (!itens.active()) {
        return std::nullopt;
    }
    std::optional<std::vector<int>> formas;
    db::ClientDataSet linha;
    // The walk uses a clone so that the caller's current row stays where it is.
    linha.cloneCursor(itens);
    for (linha.first(); !linha.eof(); linha.next()) {
        if (linha.updateStatus() != db::UpdateStatus::Inserted) {
            continue;
        }
        if (!formas) {
            formas.emplace();
        }
        const db::Field& cheque = linha.fieldByName(coluna_cheque);
        if (cheque.isNull() || cheque.asInteger() == 0) {
            const db::Field& forma = linha.fieldByName("FORMA_PAGAMENTO");
            // A row without a form is kept as 0 rather than dropped, so that the later lookup can
            // report it.
            formas->push_back(forma.isNull() ? 0 : forma.asInteger());
        }
    }
    return formas;
}

int forma_dinheiro_para_baixa() {
    return forma_dinheiro_para_baixa(dm->Firebird);
}

int forma_dinheiro_para_baixa(db::Connection& banco) {
    return forma_dinheiro_para_baixa(banco, false);
}

// Reads the setting and its registration in one query. With the setting at 7 and no form 7
// registered, field 0 is 7 and field 1 is null: the save is refused while cash flow is controlled,
// otherwise 7 is returned.
int forma_dinheiro_para_baixa(db::Connection& banco, bool exige_forma) {
    db::Statement st(banco, R"sql(SELECT E.FORMA_PAGAMENTO_DINHEIRO, F.CADASTRO
  FROM CAD_EMPRESA E
  LEFT JOIN CAD_FORMA_PAGAMENTO F ON F.EMPRESA = E.CADASTRO AND F.CADASTRO = E.FORMA_PAGAMENTO_DINHEIRO
 WHERE E.CADASTRO = :EMPRESA)sql");
    st.param("EMPRESA") = empresa_atual;
    st.execute();
    int forma = 0;
    bool cadastrada = false;
    if (st.next()) {
        forma = st.field(0).isNull() ? 0 : st.field(0).asInteger();
        cadastrada = !st.field(1).isNull();
    }
    while (st.next()) {
    }
    const QString setting = QStringLiteral(
        "A Forma de Pagamento do Dinheiro não foi Informada nas Configurações do Sistema "
        "(menu 1.13.6, página \" Financeiro \", \"Forma Pagto\" da \"Descrição da Forma de "
        "Pagamento com Dinheiro\"): ");
    if ((forma < 1 || !cadastrada) && controla_fluxo_caixa(banco)) {
        mostra_mensagem(setting +
                            QStringLiteral("sem ela o Valor em Dinheiro não é Lançado no Extrato "
                                           "Financeiro ( Caixa / Banco ).\n\n") +
                            kTipoBaixa + QStringLiteral("\n\nNada foi Gravado. Verifique..."),
                        true);
    }
    // Reached with no form set only while cash flow is not controlled, because the refusal above
    // aborts first.
    if (forma < 1 && exige_forma) {
        // Stored with no form at all the settlement row is refused by the database.
        mostra_mensagem(setting + QStringLiteral("sem ela a Baixa em Dinheiro não pode ser Gravada.\n\n"
                                                 "Nada foi Gravado. Verifique..."),
                        true);
    }
    return forma;
}

void avisa_baixa_sem_extrato(const std::vector<int>& formas) {
    const QString motivo = motivo_baixa_sem_extrato(formas);
    if (!motivo.isEmpty()) {
        mostra_mensagem(motivo);
    }
}

}  // namespace zx
