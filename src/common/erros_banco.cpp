/*
 * Turns a database error into the Portuguese sentence the user reads, and logs the engine's own
 * text. trata_erro_banco is the path for a caught error: it has mensagem_erro_banco choose the
 * sentence by error code, writes the log, shows the sentence and, for a direct lock conflict, ends
 * with libera_bloqueio_registro. Helpers below fill in the names of table, key and constraint from
 * the error's arguments first and, when those are blank, from the RDB$ catalogue. A name that
 * cannot be found makes the sentence vaguer and does not raise a second error.
 */
#include "common/erros_banco.h"

#include "common/log_erro.h"
#include "common/mensagens.h"
#include "platform/db/connection.h"
#include "platform/db/distributed_transaction.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/win1252.h"

#include <QHash>
#include <QStringList>

#include <optional>

namespace zx {
namespace {

namespace gds = db::gds;

// "At trigger ... line ...": the error came from a trigger or procedure the change fired.
constexpr long kPilhaChamadas = 335544842L;

// The tables a user types into first, by the name the windows give their records.
const QHash<QString, QString>& nomesTabelas() {
    // Built once, on the first call, and shared from then on. Keys must be upper case without
    // blanks, because nome_registro_tabela normalises the name before it looks here. A table left
    // out still works: its messages show the raw table name.
    static const QHash<QString, QString> nomes = {
        {QStringLiteral("CAD_PAIS"), QStringLiteral("País")},
        {QStringLiteral("CAD_ESTADO"), QStringLiteral("Estado")},
        {QStringLiteral("CAD_CIDADE"), QStringLiteral("Cidade")},
        {QStringLiteral("CAD_EMPRESA"), QStringLiteral("Empresa")},
        {QStringLiteral("CAD_PESSOA"), QStringLiteral("Pessoa")},
        {QStringLiteral("CAD_PRODUTO"), QStringLiteral("Produto")},
        {QStringLiteral("CAD_IT_PRODUTO_CODIGO_BARRA"), QStringLiteral("Código de Barras do Produto")},
        {QStringLiteral("CAD_GRUPO_PRODUTO"), QStringLiteral("Grupo de Produto")},
        {QStringLiteral("CAD_SUBGRUPO_PRODUTO"), QStringLiteral("Subgrupo de Produto")},
        {QStringLiteral("CAD_LINHA_PRODUTO"), QStringLiteral("Linha de Produto")},
        {QStringLiteral("CAD_FAMILIA"), QStringLiteral("Família")},
        {QStringLiteral("CAD_UNIDADE_MEDIDA_PRODUTO"), QStringLiteral("Unidade de Medida")},
        {QStringLiteral("CAD_TIPO_ITEM_PRODUTO"), QStringLiteral("Gênero do Item")},
        {QStringLiteral("CAD_CLASSIFICACAO_FISCAL"), QStringLiteral("Classificação Fiscal (NCM)")},
        {QStringLiteral("CAD_CEST"), QStringLiteral("CEST")},
        {QStringLiteral("CAD_NATUREZA_OPERACAO"), QStringLiteral("Natureza de Operação")},
        {QStringLiteral("CAD_TRIBUTO_ICMS"), QStringLiteral("Situação Tributária do ICMS")},
        {QStringLiteral("CAD_TRIBUTO_IPI"), QStringLiteral("Situação Tributária do IPI")},
        {QStringLiteral("CAD_TRIBUTO_PIS"), QStringLiteral("Situação Tributária do PIS")},
        {QStringLiteral("CAD_TRIBUTO_COFINS"), QStringLiteral("Situação Tributária do COFINS")},
        {QStringLiteral("CAD_TRIBUTO_SIMPLES_NACIONAL"), QStringLiteral("Situação Tributária do Simples Nacional")},
        {QStringLiteral("CAD_REGIME_TRIBUTARIO"), QStringLiteral("Regime Tributário")},
        {QStringLiteral("CAD_LEGISLACAO"), QStringLiteral("Legislação")},
        {QStringLiteral("CAD_ALIQUOTA_ICMS_ESTADO"), QStringLiteral("Alíquota de ICMS do Estado")},
        {QStringLiteral("CAD_BANCO"), QStringLiteral("Banco")},
        {QStringLiteral("CAD_CONTA"), QStringLiteral("Conta")},
        {QStringLiteral("CAD_PLANO_CONTAS"), QStringLiteral("Plano de Contas")},
        {QStringLiteral("CAD_CENTRO_CUSTO"), QStringLiteral("Centro de Custo")},
        {QStringLiteral("CAD_FORMA_PAGAMENTO"), QStringLiteral("Forma de Pagamento")},
        {QStringLiteral("CAD_CONDICAO_PAGAMENTO"), QStringLiteral("Condição de Pagamento")},
        {QStringLiteral("CAD_ROTA"), QStringLiteral("Rota")},
        {QStringLiteral("CAD_RAMO_ATIVIDADE"), QStringLiteral("Ramo de Atividade")},
        {QStringLiteral("CAD_USUARIO_SISTEMA"), QStringLiteral("Usuário do Sistema")},
        {QStringLiteral("CAD_TELA_SISTEMA"), QStringLiteral("Tela do Sistema")},
        {QStringLiteral("CAD_PRIVILEGIO_ACESSO"), QStringLiteral("Privilégio de Acesso")},
        {QStringLiteral("CAD_MEDICO"), QStringLiteral("Médico")},
        {QStringLiteral("MOV_RECEITA_MEDICA"), QStringLiteral("Receita Médica")},
        {QStringLiteral("MOV_CONFIG_CFOP_ENTRADA"), QStringLiteral("Configuração de CFOP de Entrada")},
        {QStringLiteral("MOV_NOTA_FISCAL_VENDA"), QStringLiteral("Nota Fiscal de Venda")},
        {QStringLiteral("MOV_IT_NOTA_VENDA_PRODUTO"), QStringLiteral("Produto da Nota Fiscal de Venda")},
        {QStringLiteral("MOV_IT_NOTA_VENDA_SERVICO"), QStringLiteral("Serviço da Nota Fiscal de Venda")},
        {QStringLiteral("MOV_CONTAS_RECEBER"), QStringLiteral("Contas a Receber")},
        {QStringLiteral("MOV_IT_CONTAS_RECEBER"), QStringLiteral("Parcela de Contas a Receber")},
        {QStringLiteral("MOV_CHEQUE_RECEBIDO"), QStringLiteral("Cheque Recebido")},
        {QStringLiteral("MOV_CHEQUE_EMITIDO"), QStringLiteral("Cheque Emitido")},
        {QStringLiteral("MOV_CUPOM_FISCAL"), QStringLiteral("Cupom Fiscal")},
        {QStringLiteral("MOV_IT_CUPOM_FISCAL"), QStringLiteral("Item do Cupom Fiscal")},
        {QStringLiteral("HISTORICO_SISTEMA"), QStringLiteral("Histórico do Sistema")},
    };
    return nomes;
}

// The engine's texts come in the attachment's character set.
QString texto(const std::string& s) {
    // Trimming lets callers test isEmpty() to learn that an argument holds nothing but blanks.
    return db::fromWin1252(s).trimmed();
}

// One column of the first row of a catalogue query; nothing when the question cannot be
// answered (no connection, connection gone, no row): the message then names less.
std::optional<QString> consulta(db::Connection* banco, const char* sql, const QString& nome) {
    // These cases are settled without a query. Catalogue names were limited to 31 characters in
    // the engine for long, so a longer text is treated as having no answer; an empty one comes
    // from an error that lacked the argument.
    if (!banco || nome.isEmpty() || nome.size() > 31) {
        return std::nullopt;
    }
    try {
        db::Statement st(*banco, sql);
        st.param(0) = nome;
        st.execute();
        if (!st.next()) {
            return std::nullopt;
        }
        // The catalogue's name columns are blank-padded CHAR; untrimmed, the name would miss its
        // entry in nomesTabelas() and spoil the sentence.
        QString v = st.field(0).asString().trimmed();
        st.close();
        return v;
    } catch (const db::Error&) {
        // Only naming is lost: the error being reported matters, not this one.
        return std::nullopt;
    }
}

// The table that owns the constraint: for a foreign key this is the child, the table holding the
// reference. Empty when the catalogue gives no answer, which callers use to fall back on another
// name.
QString tabelaDaRestricao(db::Connection* banco, const QString& restricao) {
    return consulta(banco,
                    "SELECT RDB$RELATION_NAME FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = ?",
                    restricao)
        .value_or(QString());
}

// The parent side of a foreign key. The foreign key's row in RDB$REF_CONSTRAINTS names the primary
// or unique key it points to, and that key's own row in RDB$RELATION_CONSTRAINTS gives the table.
QString tabelaReferida(db::Connection* banco, const QString& chaveEstrangeira) {
    return consulta(banco,
                    "SELECT P.RDB$RELATION_NAME FROM RDB$REF_CONSTRAINTS R "
                    "JOIN RDB$RELATION_CONSTRAINTS P ON P.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ "
                    "WHERE R.RDB$CONSTRAINT_NAME = ?",
                    chaveEstrangeira)
        .value_or(QString());
}

// Needed for unique indexes created on their own: they have no row in RDB$RELATION_CONSTRAINTS, so
// tabelaDaRestricao could not find their table.
QString tabelaDoIndice(db::Connection* banco, const QString& indice) {
    return consulta(banco, "SELECT RDB$RELATION_NAME FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?", indice)
        .value_or(QString());
}

// Argument i, counted from 0, that the engine attached to this code. A missing one gives an empty
// text instead of reading past the end, so callers need not check how many came.
QString argumento(const db::Error& e, long codigo, std::size_t i) {
    const std::vector<std::string> a = e.arguments(codigo);
    return i < a.size() ? texto(a[i]) : QString();
}

// The key the engine names, as the user reads it: ("EMPRESA" = 1, "CADASTRO" = 5) gives
// CADASTRO = 5 (every record is of the company in use).
QString chaveProblema(const db::Error& e) {
    QString v = argumento(e, gds::key_value, 0);
    if (v.startsWith(QLatin1Char('(')) && v.endsWith(QLatin1Char(')'))) {
        v = v.mid(1, v.size() - 2);
    }
    v.remove(QLatin1Char('"'));
    QStringList partes = v.split(QStringLiteral(", "), Qt::SkipEmptyParts);
    // The company column goes only when something else remains to show. A key of EMPRESA alone,
    // ("EMPRESA" = 1), stays as EMPRESA = 1; removing it would leave the message without a key.
    if (partes.size() > 1) {
        partes.removeIf([](const QString& p) { return p.startsWith(QLatin1String("EMPRESA =")); });
    }
    return partes.join(QStringLiteral(", "));
}

QString registro(const QString& tabela) {
    return QStringLiteral("Registro de ") + nome_registro_tabela(tabela);
}

// One code covers both directions of a broken reference, so the sentence depends on the side that
// failed. exclusao only picks the verb, Excluir or Alterar, and only matters when the parent row
// was the one being changed.
QString mensagemChaveEstrangeira(const db::Error& e, db::Connection* banco, const QString& tabela, bool exclusao) {
    const QString restricao = argumento(e, gds::foreign_key, 0);
    QString filho = argumento(e, gds::foreign_key, 1);
    if (filho.isEmpty()) {
        filho = tabelaDaRestricao(banco, restricao);
    }
    const QString pai = tabelaReferida(banco, restricao);
    const QString chave = chaveProblema(e);
    // The parent row still has children. Deleting a CAD_CIDADE row with CODIGO = 7 that CAD_PESSOA
    // uses gives "Não foi Possível Excluir o Registro de Cidade (CODIGO = 7): Existem Registros de
    // Pessoa Vinculados a ele. Verifique...". The catalogue's parent comes before the caller's
    // table, since the refused row may belong to another table than the one on screen.
    if (e.hasCode(gds::foreign_key_references_present)) {
        const QString alvo = pai.isEmpty() ? tabela : pai;
        return QStringLiteral("Não foi Possível ") + (exclusao ? QStringLiteral("Excluir") : QStringLiteral("Alterar")) +
               QStringLiteral(" o ") + (alvo.isEmpty() ? QStringLiteral("Registro") : registro(alvo)) +
               (chave.isEmpty() ? QString() : QStringLiteral(" (") + chave + QLatin1Char(')')) +
               QStringLiteral(": Existem Registros de ") + nome_registro_tabela(filho) +
               QStringLiteral(" Vinculados a ele. Verifique...");
    }
    // The opposite side: a child row was written with a value its parent table does not hold. Here
    // the key shown is the value typed, and pai tells the user in which register it must exist
    // first.
    return QStringLiteral("Não foi Possível Gravar o ") + registro(filho.isEmpty() ? tabela : filho) +
           QStringLiteral(": ") + (chave.isEmpty() ? QStringLiteral("o Código Informado") : chave) +
           QStringLiteral(" não Consta no Cadastro de ") +
           (pai.isEmpty() ? QStringLiteral("Origem") : nome_registro_tabela(pai)) + QStringLiteral(". Verifique...");
}

QString mensagemChaveUnica(const db::Error& e, db::Connection* banco, const QString& tabela) {
    QString alvo;
    // A constraint violation carries the constraint's name and then its table; a duplicate in a
    // plain unique index carries just the index name, so its table has to come from the catalogue.
    if (e.hasCode(gds::unique_key_violation)) {
        alvo = argumento(e, gds::unique_key_violation, 1);
        if (alvo.isEmpty()) {
            alvo = tabelaDaRestricao(banco, argumento(e, gds::unique_key_violation, 0));
        }
    } else {
        alvo = tabelaDoIndice(banco, argumento(e, gds::no_dup, 0));
    }
    if (alvo.isEmpty()) {
        alvo = tabela;
    }
    // With the key ("EMPRESA" = 1, "CODIGO" = 12) on CAD_PRODUTO the result is "Já Existe um
    // Registro de Produto com CODIGO = 12. Verifique...". Without a key the sentence speaks of the
    // same data in general.
    const QString chave = chaveProblema(e);
    return QStringLiteral("Já Existe um ") + (alvo.isEmpty() ? QStringLiteral("Registro") : registro(alvo)) +
           (chave.isEmpty() ? QStringLiteral(" com os Mesmos Dados") : QStringLiteral(" com ") + chave) +
           QStringLiteral(". Verifique...");
}

QString mensagemCheck(const db::Error& e, db::Connection* banco, const QString& tabela) {
    const QString restricao = argumento(e, gds::check_constraint, 0);
    QString alvo = argumento(e, gds::check_constraint, 1);
    if (alvo.isEmpty()) {
        alvo = tabelaDaRestricao(banco, restricao);
    }
    if (alvo.isEmpty()) {
        alvo = tabela;
    }
    // The rule appears under its constraint name, as there is no table of readable names for
    // constraints; the name lets support find the rule in the database.
    return QStringLiteral("Os Dados Informados para o ") +
           (alvo.isEmpty() ? QStringLiteral("Registro") : registro(alvo)) +
           QStringLiteral(" não Atendem à Regra ") + restricao +
           QStringLiteral(" do Banco de Dados. Verifique...");
}

QString mensagemCampoInvalido(const db::Error& e, const QString& tabela) {
    // The column comes as "TABLE"."COLUMN".
    QString coluna = argumento(e, gds::not_valid, 0);
    // "CAD_PRODUTO"."NOME" becomes CAD_PRODUTO.NOME and is cut at the last dot into table
    // CAD_PRODUTO and column NOME. Without a dot the whole text is the column and the caller's
    // table stays.
    coluna.remove(QLatin1Char('"'));
    QString alvo = tabela;
    const qsizetype ponto = coluna.lastIndexOf(QLatin1Char('.'));
    if (ponto >= 0) {
        alvo = coluna.left(ponto);
        coluna = coluna.mid(ponto + 1);
    }
    return QStringLiteral("O Campo ") + coluna + QStringLiteral(" do ") +
           (alvo.isEmpty() ? QStringLiteral("Registro") : registro(alvo)) +
           QStringLiteral(" não foi Informado ou tem um Valor não Permitido. Verifique...");
}

}  // namespace

// Blanks and case do not matter: " cad_pais " gives "País". An unlisted table returns its own
// name, trimmed and in upper case.
QString nome_registro_tabela(const QString& tabela) {
    const QString t = tabela.trimmed().toUpper();
    return nomesTabelas().value(t, t);
}

// The first test that matches decides, so the order is part of the behaviour: an error can carry
// several codes, and the narrower reading has to stand before the wider one. It neither logs nor
// shows anything. banco may be null; names then come just from the error and from tabela.
QString mensagem_erro_banco(const db::Error& e, db::Connection* banco, const QString& tabela, bool exclusao) {
    if (e.isConnectionLost()) {
        return QStringLiteral("A Conexão com o Banco de Dados foi Perdida. Verifique a Rede e o Servidor e "
                              "Entre Novamente no Sistema...");
    }
    if (e.hasCode(db::kAttachStalled)) {
        // The open gave up on the engine's locks: its text names the folder and the remedy.
        return e.message();
    }
    if (e.hasCode(db::kRecordInLimbo) && e.limboSettled()) {
        // Held by a save another workstation's cut left half committed: the statement that met it
        // had the engine settle it, and the same action now goes through.
        return QStringLiteral("Os Dados estavam Presos por uma Gravação Interrompida em outra Estação e "
                              "foram Liberados. Repita a Operação...");
    }
    if (e.hasCode(db::kRecordInLimbo)) {
        // Met on a connection the program's start did not open (nothing settles it there): the
        // next start of the system settles it.
        return QStringLiteral("Os Dados estão Presos por uma Gravação Interrompida em outra Estação. Saia e "
                              "Entre Novamente no Sistema, que os Libera, e Repita a Operação...");
    }
    if (e.isLockConflict() && e.hasCode(kPilhaChamadas)) {
        // A row the database itself updates for this change (stock, balances) is held by another
        // workstation's save: nothing is stored and the same save may be made again at once.
        return mensagem_conflito_gravacao(tabela);
    }
    // Reached when the conflict carries no trigger or procedure trace: the row itself is held, so
    // the user is told to wait for it, not to save again at once.
    if (e.isLockConflict()) {
        return (tabela.isEmpty() ? QStringLiteral("O Registro") : QStringLiteral("O ") + registro(tabela)) +
               QStringLiteral(" está sendo Alterado por outro Usuário do Sistema. Aguarde a Liberação do Registro...");
    }
    if (e.hasCode(gds::foreign_key)) {
        return mensagemChaveEstrangeira(e, banco, tabela, exclusao);
    }
    if (e.isUniqueViolation()) {
        return mensagemChaveUnica(e, banco, tabela);
    }
    if (e.hasCode(gds::check_constraint)) {
        return mensagemCheck(e, banco, tabela);
    }
    if (e.hasCode(gds::not_valid)) {
        return mensagemCampoInvalido(e, tabela);
    }
    // Must stand before the generic ending, which would otherwise replace a text already written
    // for the user.
    if (e.codes().empty()) {
        // Raised by the system itself: its text is already the user's.
        return e.message();
    }
    if (e.hasCode(gds::except)) {
        // An exception of the system's own triggers and procedures speaks to the user: the
        // engine names it first, then gives its text.
        const std::vector<std::string> textos = e.allArguments(gds::random);
        // Arguments such as EX_SALDO and "Saldo Insuficiente" give the second. With a single
        // argument there is just the exception's name, which would tell the user nothing, so the
        // generic sentence below is used.
        if (textos.size() >= 2 && !texto(textos.back()).isEmpty()) {
            return texto(textos.back());
        }
    }
    return QStringLiteral("O Banco de Dados Recusou a Operação") +
           (tabela.isEmpty() ? QString() : QStringLiteral(" no ") + registro(tabela)) +
           QStringLiteral(". O Erro foi Registrado no Arquivo erros.log. Verifique...");
}

// Also used by mensagem_erro_banco for conflicts met inside triggers and procedures. An empty
// table gives the neutral "O Registro".
QString mensagem_conflito_gravacao(const QString& tabela) {
    return (tabela.isEmpty() ? QStringLiteral("O Registro") : QStringLiteral("O ") + registro(tabela)) +
           QStringLiteral(" não foi Gravado: outro Usuário do Sistema estava Gravando os Mesmos Dados (Estoque, "
                          "Saldos ou Numeração) neste Momento. Tente Gravar Novamente...");
}

void trata_erro_banco(const db::Error& erro, db::Connection* banco, const QString& tabela, bool exclusao) {
    // The connection is gone: asking its catalogue would only fail again.
    const QString mensagem = mensagem_erro_banco(erro, erro.isConnectionLost() ? nullptr : banco, tabela, exclusao);
    // The log receives the engine's message, not the sentence shown, because the detail needed for
    // diagnosis is lost in the translation. It is written before the window opens.
    if (tabela.isEmpty()) {
        grava_log_erro(erro.message());
    } else {
        grava_log_erro_tabela(nullptr, tabela, erro.message());
    }
    mostra_mensagem(mensagem);
    // The same distinction mensagem_erro_banco makes between its two lock messages: a conflict
    // from a trigger or procedure skips this call. It runs after the message has been shown.
    if (erro.isLockConflict() && !erro.hasCode(kPilhaChamadas)) {
        libera_bloqueio_registro();
    }
}

// Entry for handlers that catch any std::exception. Database errors go through trata_erro_banco,
// with its default arguments and so without a table from the caller; the others have just what()
// to offer.
void trata_erro_aplicacao(const std::exception& erro) {
    if (const auto* e = dynamic_cast<const db::Error*>(&erro)) {
        trata_erro_banco(*e);
        return;
    }
    // what() holds bytes in the system's local encoding, hence fromLocal8Bit and not the
    // Windows-1252 conversion used for engine texts. This local variable hides the helper texto()
    // inside the function.
    const QString texto = QString::fromLocal8Bit(erro.what());
    grava_log_erro(texto);
    trata_erro_atualizacao(texto);
}

}  // namespace zx
