// Product catalogue repairs: NCM codes, photos, site texts and committed stock

#include "admin/suporte/reparo.h"
#include "admin/suporte/usuporte.h"
#include "app/udm.h"
#include "common/conexao_banco.h"
#include "common/mensagens.h"
#include "common/metadados_banco.h"
#include "common/relogio.h"
#include "common/rotinas_texto.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/db/value.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <exception>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zx::admin::suporte {
namespace reparos_catalogo {

using Linhas = LinhasReparo;
using Parametros = ParametrosReparo;

// ---- 2.2.4: photos into one folder per product --------------------------------------------

QString pasta_fotos() {
    // Without a local server folder the result stays empty instead of becoming a relative
    // Foto/Produto. garante_pasta() refuses the empty path, so converte_fotos() stops before it
    // reads a single product.
    const QString servidor = pasta_servidor_local(diretorio_servidor);
    return servidor.isEmpty() ? QString() : QDir(servidor).filePath(QStringLiteral("Foto/Produto"));
}

// mkpath() creates the missing parent folders too and succeeds when the folder is already there,
// so this can be called again for each product and on a repeated run. False means the user has
// already seen the message, and the caller only has to leave.
bool garante_pasta(const QString& pasta) {
    if (!pasta.isEmpty() && QDir().mkpath(pasta)) {
        return true;
    }
    // An empty path would show nothing in the message, so the configured server folder is named in
    // its place.
    mostra_mensagem(
        QStringLiteral("O Sistema não conseguiu criar o Diretório ") +
        (pasta.isEmpty() ? diretorio_servidor + QStringLiteral("/Foto/Produto") : pasta) +
        QStringLiteral(". Verifique..."));
    return false;
}

// Copied under a temporary name and renamed only when whole, so a copy cut short never passes
// for the photo (and the old file is never deleted for it).
bool copia_foto(const QString& origem, const QString& destino) {
    // The temporary file lies beside the destination, so the rename stays inside one folder and
    // does not have to copy the data again.
    const QString temporario = destino + QStringLiteral(".tmp");
    // QFile::copy() does not overwrite. A .tmp left by an interrupted run would make each later
    // copy of this photo fail.
    QFile::remove(temporario);
    // The order of the three tests matters: copy, compare the sizes, and only then rename.
    // QFile::rename() also refuses an existing destination, so a photo already at the new place is
    // not replaced.
    if (!QFile::copy(origem, temporario) ||
        QFileInfo(temporario).size() != QFileInfo(origem).size() ||
        !QFile::rename(temporario, destino)) {
        // Whichever of the three tests failed, the partial copy goes away and the original stays
        // untouched.
        QFile::remove(temporario);
        return false;
    }
    return true;
}

// For each product the steps run in a fixed order: copy the photo, commit its row, delete the old
// file. A stop at any point leaves at least one whole photo on disk, since the original goes last.
void converte_fotos(Tfrmsuporte&) {
    if (!confirma_reparo(QStringLiteral(
            "Deseja Atualizar o Cadastro de Fotos dos Produtos para o Novo Formato?"))) {
        return;
    }
    const QString raiz = pasta_fotos();
    if (!garante_pasta(raiz)) {
        return;
    }
    // The codes are gathered first and the reading transaction ends with its block, so it is not
    // held open during the slow file copies that follow.
    std::vector<int> produtos;
    {
        TransacaoReparo leitura;
        for (const auto& linha : leitura.seleciona(
                 "SELECT CADASTRO FROM CAD_PRODUTO WHERE EMPRESA = :EMPRESA ORDER BY CADASTRO",
                 {{"EMPRESA", db::Value(empresa_atual)}})) {
            produtos.push_back(linha[0].asInteger());
        }
    }
    // The old and the new layout pad the company differently. For company 7 and product 42,
    // Empresa_007/Produto_42.jpg becomes Produto_07_42/01.jpg.
    const QString empresa3 = QStringLiteral("%1").arg(empresa_atual, 3, 10, QLatin1Char('0'));
    const QString empresa2 = QStringLiteral("%1").arg(empresa_atual, 2, 10, QLatin1Char('0'));
    for (const int produto : produtos) {
        const QString antigo =
            raiz + QStringLiteral("/Empresa_%1/Produto_%2.jpg").arg(empresa3).arg(produto);
        // Products without an old photo are passed over. This includes those converted earlier,
        // whose old file was removed, so the repair can be run again.
        if (!QFileInfo::exists(antigo)) {
            continue;
        }
        const QString pasta = raiz + QStringLiteral("/Produto_%1_%2").arg(empresa2).arg(produto);
        // A folder that cannot be created ends the whole run, unlike a failed copy, which only
        // skips its product. Going on would probably repeat the same message for product after
        // product.
        if (!garante_pasta(pasta)) {
            return;
        }
        const QString nova = pasta + QStringLiteral("/01.jpg");
        // An existing 01.jpg counts as the product's photo: nothing is copied over it, no row is
        // written and the old file stays where it is.
        if (QFileInfo::exists(nova) || !copia_foto(antigo, nova)) {
            continue;
        }
        try {
            TransacaoReparo transacao;
            // RDB$DATABASE holds exactly one row, so the SELECT yields one set of constants, or
            // none when the product already has a photo with SEQ 1. A row already there is
            // therefore kept with its own description and no duplicate key arises.
            transacao.executa(
                R"sql(INSERT INTO CAD_IT_PRODUTO_FOTO (EMPRESA, CADASTRO, SEQ, DESCRICAO) SELECT :EMPRESA, :CADASTRO, 1, 'Foto' FROM RDB$DATABASE WHERE NOT EXISTS (SELECT 1 FROM CAD_IT_PRODUTO_FOTO WHERE EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO AND SEQ = 1))sql",
                {{"EMPRESA", db::Value(empresa_atual)}, {"CADASTRO", db::Value(produto)}},
                QStringLiteral("Produto %1").arg(produto));
            transacao.confirma();
        } catch (const std::exception&) {
            // The product keeps its old photo; the next one follows.
            QFile::remove(nova);
            continue;
        }
        // Reached only after the copy is whole and its row is committed. Moving this line up could
        // lose the photo when the INSERT is refused.
        QFile::remove(antigo);
    }
}

// ---- 2.2.5: site texts in capitalised words ----------------------------------------------

struct PassoTexto {
    // One step rewrites one or more text columns of a table. The names are joined straight into
    // the SQL, so they must be column and table names fixed in the code.
    const char* tabela;
    // These columns must identify a single row: they order the reading, form the WHERE of the
    // UPDATE and are handed to protege().
    std::vector<const char*> chaves;
    std::vector<const char*> textos;
    // Passed on to formata_texto_maiusculas_minusculas() for each column in textos. Columns
    // needing another mode go into a step of their own, which is why CAD_PRODUTO has two.
    int modo;
    // The bar position reached once the step is done, counted from the start and not from the
    // previous step. The values must rise from step to step, and the last one must be 100 to fill
    // the bar.
    int barra;
};

void atualiza_textos_site(Tfrmsuporte&) {
    if (!confirma_reparo(QStringLiteral(
            "Deseja atualizar os cadastros de produtos do site para o formato novo?"))) {
        return;
    }
    static const std::vector<PassoTexto> passos = {
        {"CAD_COR_PRODUTO", {"EMPRESA", "CADASTRO"}, {"DESCRICAO"}, 1, 15},
        {"CAD_IT_ESPECIFICACAO_TECNICA",
         {"EMPRESA", "CADASTRO", "SEQ"},
         {"ESPECIFICACAO_TECNICA"},
         1,
         30},
        {"CAD_ESTRUTURA_PRODUTO", {"EMPRESA", "CADASTRO"}, {"DESCRICAO"}, 1, 45},
        {"CAD_PRODUTO", {"EMPRESA", "CADASTRO"}, {"DESCRICAO_ESTRUTURA"}, 1, 65},
        {"CAD_PRODUTO", {"EMPRESA", "CADASTRO"}, {"OBSERVACAO_SITE"}, 0, 75},
        {"CAD_IT_PRODUTO_ESPECIF_TECNICA",
         {"EMPRESA", "PRODUTO", "SEQ"},
         {"ESPECIFICACAO_TECNICA", "DESCRICAO"},
         1,
         100},
    };
    BarraReparo barra(100);
    int posicao = 0;
    for (const PassoTexto& passo : passos) {
        // For CAD_COR_PRODUTO the loops give the columns "EMPRESA, CADASTRO, DESCRICAO", the
        // condition "EMPRESA = :EMPRESA AND CADASTRO = :CADASTRO" and the assignment "DESCRICAO =
        // :DESCRICAO". Each parameter bears its column's name, so a column may not appear in both
        // chaves and textos.
        std::string colunas, ordem, onde, atribui;
        for (const char* c : passo.chaves) {
            colunas += std::string(colunas.empty() ? "" : ", ") + c;
            onde += std::string(onde.empty() ? "" : " AND ") + c + " = :" + c;
        }
        // Taken before the text columns are appended, so the rows are sorted by key alone.
        ordem = colunas;
        for (const char* c : passo.textos) {
            colunas += std::string(", ") + c;
            atribui += std::string(atribui.empty() ? "" : ", ") + c + " = :" + c;
        }
        const std::string tabela = passo.tabela;
        // Each step has its own transaction. When a later step fails, the tables already confirmed
        // keep their new texts, and a new run finds nothing to change in them.
        TransacaoReparo transacao;
        for (const auto& linha :
             transacao.seleciona("SELECT " + colunas + " FROM " + tabela + " ORDER BY " + ordem)) {
            Parametros parametros;
            std::vector<std::pair<QString, QString>> chave;
            // The key is kept in two forms: the database values for the UPDATE, and text for
            // protege() and for the row's description.
            for (std::size_t i = 0; i < passo.chaves.size(); ++i) {
                parametros.emplace_back(passo.chaves[i], linha[i]);
                chave.emplace_back(QLatin1String(passo.chaves[i]), linha[i].asString());
            }
            bool mudou = false;
            for (std::size_t i = 0; i < passo.textos.size(); ++i) {
                // The SELECT lists the keys first and the texts after them. With three keys, the
                // second text of CAD_IT_PRODUTO_ESPECIF_TECNICA is linha[3 + 1], its DESCRICAO.
                const db::Value& antigo = linha[passo.chaves.size() + i];
                // A null stays null instead of turning into an empty text. It is still bound,
                // because the UPDATE sets each text column of the step.
                if (antigo.isNull()) {
                    parametros.emplace_back(passo.textos[i], antigo);
                    continue;
                }
                const QString novo =
                    formata_texto_maiusculas_minusculas(antigo.asString(), passo.modo);
                // One changed column is enough to write the row; the others are then written back
                // with their formatted, equal value.
                mudou = mudou || novo != antigo.asString();
                parametros.emplace_back(passo.textos[i], db::Value(novo));
            }
            // Rows already in the new format get neither protege() nor an UPDATE.
            if (!mudou) {
                continue;
            }
            // Describes the row for executa(), for example "CAD_COR_PRODUTO EMPRESA 1, CADASTRO
            // 42".
            QStringList nomes;
            for (const auto& [c, v] : chave) {
                nomes << c + QLatin1Char(' ') + v;
            }
            transacao.protege(QString::fromStdString(tabela), chave);
            transacao.executa("UPDATE " + tabela + " SET " + atribui + " WHERE " + onde, parametros,
                              QString::fromStdString(tabela) + QLatin1Char(' ') +
                                  nomes.join(QStringLiteral(", ")));
        }
        transacao.confirma();
        // The bar moves by a difference, while barra holds a total: the steps advance it by 15,
        // 15, 15, 20, 10 and 25, which add up to 100.
        avanca_barra_progresso(passo.barra - posicao);
        posicao = passo.barra;
    }
    conclui_barra_reparo();
}

// ---- 2.2.6 and 2.2.7: NCM codes with digits only -----------------------------------------

struct TabelaClassificacao {
    const char* tabela;
    // Used to name each affected row to protege(); the UPDATE itself goes by the code and not by
    // these keys.
    std::vector<const char*> chaves;
};

// The work goes by distinct code and not by row: one UPDATE turns "8471.30.12" into "84713012" in
// each row that holds it. There is no filter by company, so the rows of every company change.
void atualiza_classificacao_fiscal(Tfrmsuporte&) {
    if (!confirma_reparo(
            QStringLiteral("Atualizar Classificação Fiscal no Cadastro de Produtos e Nota?"))) {
        return;
    }
    static const std::vector<TabelaClassificacao> tabelas = {
        {"CAD_PRODUTO", {"EMPRESA", "CADASTRO"}},
        {"MOV_IT_NOTA_VENDA_PRODUTO", {"EMPRESA", "SERIE", "NUMERO", "SEQ"}},
    };
    // The pointers lead into the static vector above, which is not altered after its creation, so
    // they stay valid. A code found in both tables is listed twice, once for each, and is
    // converted in two separate transactions.
    std::vector<std::pair<const TabelaClassificacao*, QString>> codigos;
    {
        // The reading ends before the first UPDATE, so the list does not shift while the codes are
        // being rewritten.
        TransacaoReparo leitura;
        for (const TabelaClassificacao& t : tabelas) {
            for (const auto& linha : leitura.seleciona(
                     std::string("SELECT DISTINCT CLASSIFICACAO_FISCAL FROM ") + t.tabela +
                     " WHERE CLASSIFICACAO_FISCAL IS NOT NULL ORDER BY 1")) {
                codigos.emplace_back(&t, linha[0].asString());
            }
        }
    }
    BarraReparo barra(static_cast<int>(codigos.size()));
    for (const auto& [t, antigo] : codigos) {
        const QString novo = extrai_somente_numeros(antigo);
        // A code made of digits alone comes back equal and is skipped, which makes a second run
        // harmless for codes already converted.
        if (novo != antigo) {
            // Each code on its own: one refused leaves the others to go on.
            try {
                TransacaoReparo transacao;
                std::string colunas;
                for (const char* c : t->chaves) {
                    colunas += std::string(colunas.empty() ? "" : ", ") + c;
                }
                // The rows have to be found before the UPDATE: afterwards they no longer hold the
                // old code, and this condition would miss them.
                for (const auto& linha :
                     transacao.seleciona("SELECT " + colunas + " FROM " + t->tabela +
                                             " WHERE CLASSIFICACAO_FISCAL = :CLASSIFICACAO_FISCAL",
                                         {{"CLASSIFICACAO_FISCAL", db::Value(antigo)}})) {
                    std::vector<std::pair<QString, QString>> chave;
                    for (std::size_t i = 0; i < t->chaves.size(); ++i) {
                        chave.emplace_back(QLatin1String(t->chaves[i]), linha[i].asString());
                    }
                    transacao.protege(QLatin1String(t->tabela), chave);
                }
                // The new and the old code need different parameter names, since the same column
                // is both assigned and compared.
                transacao.executa(std::string("UPDATE ") + t->tabela +
                                      " SET CLASSIFICACAO_FISCAL = :CLASSIFICACAO_NOVA WHERE "
                                      "CLASSIFICACAO_FISCAL = :CLASSIFICACAO_FISCAL",
                                  {{"CLASSIFICACAO_NOVA", db::Value(novo)},
                                   {"CLASSIFICACAO_FISCAL", db::Value(antigo)}},
                                  QStringLiteral("Classificação Fiscal ") + antigo);
                transacao.confirma();
            } catch (const std::exception&) {
            }
        }
        // Outside the condition and the try, so that skipped and refused codes also count and the
        // bar reaches its total.
        barra.passo();
    }
    conclui_barra_reparo();
}

// Meant to follow atualiza_classificacao_fiscal(): while products or invoice items still hold the
// dotted code, the DELETE below spares it, so running this first removes only the codes nobody
// uses.
void exclui_classificacao_antiga(Tfrmsuporte&) {
    if (!confirma_reparo(
            QStringLiteral("Excluir os Cadastros de Classificação Fiscal com o Formato Antigo?"))) {
        return;
    }
    std::vector<QString> antigos;
    {
        TransacaoReparo leitura;
        // The fifth character tells the formats apart: it is '.' in "8471.30.12" and '3' in
        // "84713012".
        for (const auto& linha :
             leitura.seleciona("SELECT CADASTRO FROM CAD_CLASSIFICACAO_FISCAL WHERE "
                               "SUBSTRING(CADASTRO FROM 5 FOR 1) = '.' ORDER BY CADASTRO")) {
            antigos.push_back(linha[0].asString());
        }
    }
    BarraReparo barra(static_cast<int>(antigos.size()));
    for (const QString& codigo : antigos) {
        // The schema holds no foreign key to the table: a code still in use is looked for here.
        try {
            TransacaoReparo transacao;
            // The two checks for use are part of the DELETE itself, so no separate query has to be
            // kept in step with it. They look at the rows of every company, and a code still in
            // use simply stays.
            transacao.executa(
                R"sql(DELETE FROM CAD_CLASSIFICACAO_FISCAL C WHERE C.CADASTRO = :CADASTRO AND NOT EXISTS (SELECT 1 FROM CAD_PRODUTO P WHERE P.CLASSIFICACAO_FISCAL = C.CADASTRO) AND NOT EXISTS (SELECT 1 FROM MOV_IT_NOTA_VENDA_PRODUTO I WHERE I.CLASSIFICACAO_FISCAL = C.CADASTRO))sql",
                {{"CADASTRO", db::Value(codigo)}},
                QStringLiteral("Classificação Fiscal ") + codigo);
            transacao.confirma();
        } catch (const std::exception&) {
        }
        barra.passo();
    }
    conclui_barra_reparo();
}

// ---- 2.5.1: NCM key columns of 25 characters ---------------------------------------------

const char* const kClassificacao = "CAD_CLASSIFICACAO_FISCAL";

// A column that holds the code, either as the key of the table or as a reference to it.
struct ColunaClassificacao {
    const char* tabela;
    const char* coluna;
};
// The key and the two columns that refer to it are widened together, so that a code of the full
// length fits in each of them. A new column that stores the code belongs in this list.
const std::vector<ColunaClassificacao>& colunas_classificacao() {
    static const std::vector<ColunaClassificacao> colunas = {
        {"CAD_CLASSIFICACAO_FISCAL", "CADASTRO"},
        {"CAD_PRODUTO", "CLASSIFICACAO_FISCAL"},
        {"MOV_IT_NOTA_VENDA_PRODUTO", "CLASSIFICACAO_FISCAL"},
    };
    return colunas;
}

// Asked inside the repair's transaction, which sees its own drops and new keys (the shared
// catalogue routines read in a transaction of their own, and find the names beforehand).
bool possui_chave_primaria(TransacaoReparo& transacao) {
    // The system table has one row for each constraint, so an empty result means that the table
    // has no primary key at this moment.
    return !transacao
                .seleciona(
                    "SELECT 1 FROM RDB$RELATION_CONSTRAINTS WHERE RDB$RELATION_NAME = :TABELA AND "
                    "RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'",
                    {{"TABELA", db::Value(kClassificacao)}})
                .empty();
}

// The drops, the widening and the new keys in one transaction: a refused statement leaves the
// table as it was, never without its primary key.
void amplia_classificacao_fiscal(Tfrmsuporte&) {
    if (!confirma_reparo(
            QStringLiteral("Deseja alterar o cadastro da tabela CAD_CLASSIFICACAO_FISCAL?"))) {
        return;
    }
    // One column below 25 is enough to go on: sizes of 25, 10 and 25 give false here. The sizes
    // are read before the repair's transaction opens, hence they show the state before any change.
    const bool ampliadas =
        std::all_of(colunas_classificacao().begin(), colunas_classificacao().end(),
                    [](const ColunaClassificacao& c) {
                        return obtem_tamanho_campo(dm->Firebird, QLatin1String(c.coluna),
                                                   QLatin1String(c.tabela)) >= 25;
                    });
    if (ampliadas) {
        mostra_mensagem(
            QStringLiteral("Os campos da Classificação Fiscal já possuem 25 caracteres."));
        return;
    }
    BarraReparo barra(0);
    TransacaoReparo transacao;
    // Each stage asks its own question and may be declined. What decides whether the next one can
    // run is the state of the primary key, not the answer given.
    if (confirma_reparo(QStringLiteral("Desabilitar os Indices?"))) {
        // The foreign keys go first, because Firebird does not drop a primary key that a foreign
        // key still refers to.
        for (const char* origem : {"CAD_PRODUTO", "MOV_IT_NOTA_VENDA_PRODUTO"}) {
            const QString estrangeira = obtem_chave_estrangeira_tabela(
                dm->Firebird, QLatin1String(origem), QLatin1String(kClassificacao));
            // An empty name means that there is no such constraint to drop, as after an earlier
            // removal by hand.
            if (!estrangeira.isEmpty()) {
                // Names of tables and constraints cannot be bound as parameters, so they are
                // joined into the statement.
                transacao.executa(std::string("ALTER TABLE ") + origem + " DROP CONSTRAINT " +
                                      estrangeira.toStdString(),
                                  {});
            }
        }
        const QString primaria =
            busca_chave_primaria_tabela(dm->Firebird, QLatin1String(kClassificacao));
        if (!primaria.isEmpty()) {
            transacao.executa(std::string("ALTER TABLE ") + kClassificacao + " DROP CONSTRAINT " +
                                  primaria.toStdString(),
                              {});
        }
        // Leaving here, as at the next check, skips confirma(), so the foreign keys already
        // dropped in this transaction are not lost.
        if (possui_chave_primaria(transacao)) {
            mostra_mensagem(QStringLiteral("Erro ao Excluir os Indices. Verifique..."));
            return;
        }
    }
    // Catches the answer No to the first question while the key still exists. If the key was
    // already missing beforehand, the repair goes on.
    if (possui_chave_primaria(transacao)) {
        mostra_mensagem(
            QStringLiteral("Impossível Continuar. Exclua os Indices para Alterar os Campos..."));
        return;
    }
    if (confirma_reparo(QStringLiteral("Alterar o Tamanho dos Campos?"))) {
        for (const ColunaClassificacao& c : colunas_classificacao()) {
            transacao.executa(
                std::string("ALTER TABLE ") + c.tabela + " ALTER " + c.coluna + " TYPE VARCHAR(25)",
                {});
        }
    }
    // The primary key comes before the foreign keys, since REFERENCES needs a unique key on
    // CADASTRO to point to. Existing codes that are repeated in the table, or used without being
    // registered there, make these statements fail.
    if (confirma_reparo(QStringLiteral("Criar os Indices Novos?"))) {
        transacao.executa(
            std::string("ALTER TABLE ") + kClassificacao + " ADD PRIMARY KEY (CADASTRO)", {});
        for (const char* origem : {"CAD_PRODUTO", "MOV_IT_NOTA_VENDA_PRODUTO"}) {
            transacao.executa(std::string("ALTER TABLE ") + origem +
                                  " ADD FOREIGN KEY (CLASSIFICACAO_FISCAL) REFERENCES " +
                                  kClassificacao + "(CADASTRO)",
                              {});
        }
    }
    // Without its primary key the table is left as it was.
    if (possui_chave_primaria(transacao)) {
        // The only confirma() of the repair. Answering No to the new keys after dropping the old
        // ones leads to the other branch, and the widening is given up together with the drops.
        transacao.confirma();
        mostra_mensagem(
            QStringLiteral("Atualização Concluída com Sucesso. Importar SQL da Tabela IBPT Nova."));
    } else {
        mostra_mensagem(QStringLiteral("Erro ao Criar o Indice. Verifique..."));
    }
    conclui_barra_reparo();
}

// ---- 2.2.8: committed stock ----------------------------------------------------------------

// Today's day and month one year back; 29 February becomes 28 February.
QDate inicio_empenho() {
    const QDate hoje = relogio().date();
    // The first of the month exists in every year, so it is a sound date to ask for the month's
    // length. From 29 February, mes is 1 February with 28 days, and min(29, 28) gives the 28th;
    // building the date directly would give an invalid one.
    const QDate mes(hoje.year() - 1, hoje.month(), 1);
    return QDate(mes.year(), mes.month(), std::min(hoje.day(), mes.daysInMonth()));
}

// The new totals are computed in full from the orders and then compared with each product, so the
// result does not depend on the old committed stock and the repair can be repeated.
void atualiza_estoque_empenhado(Tfrmsuporte&) {
    if (!confirma_reparo(QStringLiteral("Deseja atualizar o Estoque Empenhado dos Produtos?"))) {
        return;
    }
    {
        // The inner block ends the transaction and the bar before the closing message, which would
        // otherwise wait for the user with both still open.
        BarraReparo barra(0, QStringLiteral("Atualizando o Estoque Empenhado."));
        // The zeroing and the orders added back in one transaction: never a stock left at 0.
        TransacaoReparo transacao;
        const Parametros empresa = {{"EMPRESA", db::Value(empresa_atual)}};
        // Committed quantity by product, summed over both queries: 3 in service orders and 2 in
        // sales orders give 5.
        std::map<int, double> empenhado;
        const auto empenha = transacao.seleciona(
            "SELECT EMPENHAR_ORDEM_SERVICO FROM CAD_EMPRESA WHERE CADASTRO = :EMPRESA", empresa);
        // With another setting, or no company row, the map stays empty and each product of the
        // company ends up with 0 committed.
        if (!empenha.empty() && empenha[0][0].asString() == QLatin1String("2")) {
            const Parametros filtro = {{"EMPRESA", db::Value(empresa_atual)},
                                       {"DATA_INICIAL", db::Value(inicio_empenho())},
                                       {"NAO", db::Value("Não")}};
            // Both queries return product and quantity in the same order and take the same
            // parameters, so one loop serves them. The join with CAD_PRODUTO leaves out products
            // whose CONTROLA_ESTOQUE is not '2'; these are then set to 0 below.
            for (
                const char* sql :
                {R"sql(SELECT I.PRODUTO, SUM(I.QUANTIDADE) FROM MOV_ORDEM_SERVICO O JOIN MOV_IT_ORDEM_SERVICO I ON I.EMPRESA = O.EMPRESA AND I.NUMERO = O.NUMERO JOIN CAD_PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO WHERE O.EMPRESA = :EMPRESA AND O.EMISSAO >= :DATA_INICIAL AND O.STATUS IN ('Aberta', 'Fechada') AND I.ITEM_CANCELADO = :NAO AND P.CONTROLA_ESTOQUE = '2' GROUP BY I.PRODUTO)sql",
                 R"sql(SELECT I.PRODUTO, SUM(I.QUANTIDADE) FROM MOV_PEDIDO_VENDA O JOIN MOV_IT_PEDIDO_VENDA I ON I.EMPRESA = O.EMPRESA AND I.NUMERO = O.NUMERO JOIN CAD_PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.CADASTRO = I.PRODUTO WHERE O.EMPRESA = :EMPRESA AND O.EMISSAO >= :DATA_INICIAL AND O.STATUS = 'Aprovado' AND I.ITEM_CANCELADO = :NAO AND P.CONTROLA_ESTOQUE = '2' GROUP BY I.PRODUTO)sql"}) {
                for (const auto& linha : transacao.seleciona(sql, filtro)) {
                    // The first access to a product creates its entry with 0. SUM gives null when
                    // each quantity in the group is null, and that counts as nothing committed.
                    empenhado[linha[0].asInteger()] +=
                        linha[1].isNull() ? 0.0 : linha[1].asDouble();
                }
            }
        }
        // Only the products whose committed stock changes are written (and get their hashes).
        for (const auto& linha :
             transacao.seleciona("SELECT CADASTRO, ESTOQUE_EMPENHADO FROM CAD_PRODUTO WHERE "
                                 "EMPRESA = :EMPRESA ORDER BY CADASTRO",
                                 empresa)) {
            const int produto = linha[0].asInteger();
            const auto achado = empenhado.find(produto);
            // This is where the zeroing happens: a product missing from the map has no open
            // commitment and gets 0.
            const double novo = achado == empenhado.end() ? 0.0 : achado->second;
            // A null is written even when the new value is 0, so that the column holds a number
            // afterwards.
            if (!linha[1].isNull() && linha[1].asDouble() == novo) {
                continue;
            }
            transacao.protege(QStringLiteral("CAD_PRODUTO"),
                              {{QStringLiteral("EMPRESA"), QString::number(empresa_atual)},
                               {QStringLiteral("CADASTRO"), QString::number(produto)}});
            transacao.executa(
                "UPDATE CAD_PRODUTO SET ESTOQUE_EMPENHADO = :ESTOQUE WHERE EMPRESA = :EMPRESA AND "
                "CADASTRO = :PRODUTO",
                {{"ESTOQUE", db::Value(novo)},
                 {"EMPRESA", db::Value(empresa_atual)},
                 {"PRODUTO", db::Value(produto)}},
                QStringLiteral("Produto %1").arg(produto));
        }
        // One commit for the whole company: if a product is refused, the exception leaves before
        // this line and the success message is not shown.
        transacao.confirma();
    }
    mostra_mensagem(QStringLiteral("Estoque Empenhado Atualizado com Sucesso..."));
}

}  // namespace reparos_catalogo

// Ties each repair to the name it is registered under. The handlers share one signature, which is
// why they take a Tfrmsuporte& even where they have no use for it.
void registra_reparos_catalogo() {
    using namespace reparos_catalogo;
    registra_reparo(QStringLiteral("ConverterFotosProdutosNovoFormato"), converte_fotos);
    registra_reparo(QStringLiteral("N212AlterarInformaesdosProdutosdoSiteparaNovoFormato1"),
                    atualiza_textos_site);
    registra_reparo(
        QStringLiteral("N214AtualizarCadastrodeClassificaoFiscalnoCadastrodeProdutoeNota1"),
        atualiza_classificacao_fiscal);
    registra_reparo(QStringLiteral("N215ExcluirasClassificaesFiscaiscomCadastronoFormatoAntigo1"),
                    exclui_classificacao_antiga);
    registra_reparo(
        QStringLiteral("N213AlterarCadastrodatabelaCADCLASSIFICACAOFISCALpara25caracteres1"),
        amplia_classificacao_fiscal);
    registra_reparo(QStringLiteral("N228AtualizarQuantidadesEmpenhadasdosProdutos1"),
                    atualiza_estoque_empenhado);
}

}  // namespace zx::admin::suporte
