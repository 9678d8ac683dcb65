// The update steps of the carrier installation: goods receipt by volume and label, freight rules
// by postcode range, loading control with bar-code reading, delivery control of purchase
// invoices and freight invoices of transport documents.

#include "common/geradores.h"
#include "common/uglobal.h"
#include "database/server_logic/instaladores_transporte.h"
#include "database/updater/motor_atualizacao.h"
#include "platform/db/statement.h"

namespace zx {
namespace {

// The literals are read as UTF-8, which matters for accented text such as the "CÁLCULO" in a
// screen title below.
QString s(const char* texto) {
    return QString::fromUtf8(texto);
}

// Takes the table before the column, the reverse of adiciona_campo_tabela. The result is dropped,
// so this serves columns that need no follow-up; a step that must fill or key a new column calls
// the updater itself and looks at the result.
void campo(MotorAtualizacao& m, const char* tabela, const char* coluna, const char* tipo,
           const char* tamanho = "") {
    m.adiciona_campo_tabela(s(coluna), s(tabela), s(tipo), s(tamanho), QString(), QString());
}

// The first row of a query through the updater's buffer: false when it did not open; `valores`
// stays empty when there is no row.
bool consulta(MotorAtualizacao& m, const QString& sql, QList<QString>* valores) {
    m.adiciona_linha_comando(sql, true);
    if (!m.abre_consulta_comando()) {
        // `valores` is left untouched here, so a caller must look at the result before reading it.
        return false;
    }
    // A reference to the updater's own statement, not a separate one: the values are copied out
    // and it is closed before returning, so that the callers can send their next command.
    db::Statement& st = m.consulta();
    valores->clear();
    if (st.next()) {
        for (int i = 0; i < st.fieldCount(); ++i) {
            // A NULL becomes a null string, which toInt() turns into 0; callers cannot tell it
            // from an empty text.
            valores->append(st.field(i).isNull() ? QString() : st.field(i).asString());
        }
    }
    st.close();
    return true;
}

// Group and subgroup "GERAL" for the company in use when it has none.
void cadastro_geral(MotorAtualizacao& m, const char* tabela, const char* colunas,
                    const char* valores) {
    // The steps run for the company held in the global empresa_atual; the other companies' groups
    // are neither counted nor written.
    const QString empresa = QString::number(empresa_atual);
    QList<QString> linha;
    // A count that could not be read stops at the &&, so nothing is inserted on a failed query.
    // The code to be written is fixed, hence the demand for a count of exactly 0.
    if (consulta(m,
                 QStringLiteral("SELECT COUNT(0) AS CONTADOR FROM %1 WHERE EMPRESA = %2")
                     .arg(s(tabela), empresa),
                 &linha) &&
        linha.value(0).toInt() == 0) {
        // `valores` must follow the order of `colunas`, with the company ahead of both. The four
        // texts go in with one arg() call, so a percent sign inside one of them is not taken for a
        // place marker.
        m.executa_comando_sql(QStringLiteral("INSERT INTO %1 (EMPRESA, %2) VALUES (%3, %4)")
                                  .arg(s(tabela), s(colunas), empresa, s(valores)));
        // The company's key generator goes past the code written here, or the user's first
        // new group (or subgroup) would be offered code 1 again and refused at "Gravar".
        const QString gerador = nome_gerador_tabela(m.principal(), s(tabela));
        // Created before it is read, because a query naming an unknown generator would not open.
        m.cria_gerador(gerador);
        QList<QString> atual;
        // GEN_ID with a step of 0 reads the value without using up a number. Only a generator
        // below 1 is moved: at 0 it is restarted, while at 7 the test fails and the numbers
        // already given out stay behind it.
        if (consulta(m, QStringLiteral("SELECT GEN_ID(%1, 0) AS ATUAL FROM RDB$DATABASE").arg(gerador),
                     &atual) &&
            atual.value(0).toLongLong() < 1) {
            m.executa_comando_sql(QStringLiteral("ALTER SEQUENCE %1 RESTART WITH 1").arg(gerador));
        }
    }
}

// Leaves the purchase-invoice screen in module 3, neither blocked nor inactive: registers it when
// there is no row, corrects the row when it differs, and touches nothing when it already fits.
void tela_nota_compra(MotorAtualizacao& m) {
    QList<QString> linha;
    if (!consulta(m,
                  s("SELECT CADASTRO, MODULO_SISTEMA, BLOQUEADO, INATIVO FROM CAD_TELA_SISTEMA "
                    "WHERE NOME = 'frmmov_nota_fiscal_compra'"),
                  &linha)) {
        // A failed query is not the same as a missing row: going on would register a screen that
        // may already be there.
        return;
    }
    // With no row the list is empty and value(0) gives an empty string, so `cadastro` becomes 0
    // and the registration below is taken.
    const int cadastro = linha.value(0).toInt();
    // Module 3 with '1' and '1' returns here, and so does a NULL in either flag, as only "2"
    // counts against the row. Module 2 goes on to the update. The title is not compared, so a
    // differing one alone changes nothing.
    if (cadastro > 0 && linha.value(1).toInt() == 3 && linha.value(2) != QLatin1String("2") &&
        linha.value(3) != QLatin1String("2")) {
        return;
    }
    if (cadastro <= 0) {
        m.registra_tela_sistema(s("frmmov_nota_fiscal_compra"), s("NOTAS FISCAIS PARA TRANSPORTE"),
                                3, 3, false, false, s("Retaguarda"));
        return;
    }
    m.executa_comando_sql(
        QStringLiteral("UPDATE CAD_TELA_SISTEMA SET DESCRICAO = 'NOTAS FISCAIS PARA TRANSPORTE', "
                       "MODULO_SISTEMA = 3, BLOQUEADO = '1', INATIVO = '1' WHERE CADASTRO = %1")
            .arg(cadastro));
    // Reached only when the row had to be corrected, so favourites made after that survive a
    // repeated run. They are removed for every user, since the condition names the screen alone.
    m.executa_comando_sql(
        QStringLiteral("DELETE FROM CAD_REGISTRO_TELA_FAVORITO WHERE TELA = %1").arg(cadastro));
}

// Never creates the screen, unlike the routine above: without a row the first value is 0 and
// nothing is sent. A NULL module reads as 0, differs from 3 and is corrected.
void tela_recebimento(MotorAtualizacao& m) {
    QList<QString> linha;
    if (consulta(m,
                 s("SELECT CADASTRO, MODULO_SISTEMA FROM CAD_TELA_SISTEMA "
                   "WHERE NOME = 'frmmov_recebimento_mercadoria'"),
                 &linha) &&
        linha.value(0).toInt() > 0 && linha.value(1).toInt() != 3) {
        m.executa_comando_sql(
            s("UPDATE CAD_TELA_SISTEMA SET MODULO_SISTEMA = 3, BLOQUEADO = '1', INATIVO = '1' "
              "WHERE NOME = 'frmmov_recebimento_mercadoria'"));
    }
}

// The check lets the step run again, or on a database that never had the column, without sending a
// drop that would be refused.
void exclui_se_existe(MotorAtualizacao& m, const char* tabela, const char* coluna) {
    if (m.verifica_campo_existe(s(tabela), s(coluna))) {
        m.exclui_campo_tabela(s(coluna), s(tabela));
    }
}

}  // namespace

void atualiza_especifico_2018_12(MotorAtualizacao& m) {
    m.executa_comando_sql(
        s("UPDATE CAD_MODULO_SISTEMA SET INATIVO = '1', BLOQUEADO = '1' WHERE CADASTRO = 2"));
    tela_nota_compra(m);
    tela_recebimento(m);
    // There is no WHERE, so every company gets these settings, while the groups written below are
    // for the company in use alone.
    m.executa_comando_sql(
        s("UPDATE CAD_EMPRESA SET NOTA_COMPRA_MANIF_CONF_OP_AUTO = '1', "
          "UTILIZA_LOTE_ITEM_NOTA_COMPRA = '1', GRAVA_ESPELHO_XML_COMPRA = '2', "
          "PESQUISA_GRADE_DESCRICAO = '1', VALIDA_NOMES_IMPORTACAO_COMPRA = '1', "
          "USA_INFO_CAIXA_NOTA_COMPRA = '1', FECHA_CAD_PRODUTO_AUTOMATICO = '2'"));
    // For the company in use: a fixed company would collide with (or miss) the real one.
    cadastro_geral(m, "CAD_GRUPO_PRODUTO", "CADASTRO, DESCRICAO, INATIVO, PERCENTUAL_COMISSAO",
                   "1, 'GERAL', '1', 0");
    // GRUPO_PRODUTO 1 is the group "GERAL" written by the call above, so the group has to go
    // first.
    cadastro_geral(m, "CAD_SUBGRUPO_PRODUTO", "CADASTRO, DESCRICAO, GRUPO_PRODUTO, INATIVO",
                   "1, 'GERAL', 1, '1'");
    exclui_se_existe(m, "MOV_RECEBIMENTO_MERCADORIA", "NUMERO_NOTA_FISCAL");
    exclui_se_existe(m, "MOV_RECEBIMENTO_MERCADORIA", "SERIE_NOTA_FISCAL");
    // Firebird refuses to drop a column that a trigger still uses, so keep this removal ahead of
    // the column that follows.
    m.exclui_trigger_existente(s("MOV_IT_RECTO_MERCADORIA_02"));
    exclui_se_existe(m, "MOV_RECEBIMENTO_MERCADORIA", "FORNECEDOR");
    campo(m, "MOV_RECEBIMENTO_MERCADORIA", "TRANSPORTADORA", "INTEGER");
    campo(m, "MOV_RECEBIMENTO_MERCADORIA", "DATA_HORA_GRAVACAO", "TIMESTAMP");
    campo(m, "MOV_IT_RECEBIMENTO_MERCADORIA", "VOLUMES_PRODUTO", "INTEGER");
    campo(m, "MOV_IT_RECEBIMENTO_MERCADORIA", "VOLUME", "INTEGER");
    campo(m, "MOV_IT_RECEBIMENTO_MERCADORIA", "DOCUMENTO_ETIQUETA", "VARCHAR", "25");
    campo(m, "MOV_IT_RECEBIMENTO_MERCADORIA", "ID_ETIQUETA", "INTEGER");
    campo(m, "MOV_IT_RECEBIMENTO_MERCADORIA", "CODIGO_BARRA_LIDO", "VARCHAR", "33");
    campo(m, "MOV_IT_RECEBIMENTO_MERCADORIA", "SERIE_NOTA_VENDA", "INTEGER");
    campo(m, "MOV_IT_RECEBIMENTO_MERCADORIA", "NUMERO_NOTA_VENDA", "INTEGER");
    campo(m, "MOV_IT_RECEBIMENTO_MERCADORIA", "NUMERO_PEDIDO_VENDA", "INTEGER");
    campo(m, "CAD_PRODUTO", "CONVERSAO_VOLUMES", "DOUBLE PRECISION");
    // On a database that already has the table the CREATE is refused and the step goes on, as its
    // result is not looked at. The foreign key has no ON DELETE clause: a receipt cannot be
    // deleted while it has rows here.
    m.executa_comando_sql(
        s("CREATE TABLE MOV_IT_RECEBIMENTO_MERCAD_NOTA (EMPRESA INTEGER NOT NULL, "
          "NUMERO INTEGER NOT NULL, SEQ INTEGER NOT NULL, NUMERO_LANCAMENTO_COMPRA INTEGER, "
          "NUMERO_PEDIDO_COMPRA INTEGER, NUMERO_PEDIDO_VENDA INTEGER, "
          "IDENTIFICACAO_ARQUIVO_XML VARCHAR(54), FOREIGN KEY (EMPRESA, NUMERO) REFERENCES "
          "MOV_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO), PRIMARY KEY (EMPRESA, NUMERO, SEQ))"));
    // After the carrier column and the invoice links it reads: installed before them, a new
    // database would never get it.
    m.confirma_alteracoes_pendentes();
    cria_procedure_pro_hist_recebimento_mercadoria(m);
    // COALESCE brings the NULLs in with the zeros: both become 1, while a product that already has
    // a volume of 3 keeps it.
    m.executa_comando_sql(s("UPDATE CAD_PRODUTO SET VOLUME = 1 WHERE COALESCE(VOLUME, 0) = 0"));
    // RDB$NULL_FLAG is where Firebird keeps a column's NOT NULL; clearing it lets a receipt line
    // be stored without a product.
    m.executa_comando_sql(
        s("UPDATE RDB$RELATION_FIELDS SET RDB$NULL_FLAG = NULL WHERE RDB$FIELD_NAME = 'PRODUTO' "
          "AND RDB$RELATION_NAME = 'MOV_IT_RECEBIMENTO_MERCADORIA'"));
}

void atualiza_especifico_2019_01(MotorAtualizacao& m) {
    if (m.executa_comando_sql(
            s("CREATE TABLE CAD_FAIXA_CEP (EMPRESA INTEGER NOT NULL, CADASTRO INTEGER NOT NULL, "
              "CEP_INICIAL VARCHAR(10) NOT NULL, CEP_FINAL VARCHAR(10) NOT NULL, "
              "DESCRICAO VARCHAR(100), VALOR_ADICIONAL DOUBLE PRECISION, "
              "PERCENTUAL_NOTA_FISCAL DOUBLE PRECISION, INATIVO INTEGER NOT NULL, "
              "PRIMARY KEY (EMPRESA, CADASTRO))"))) {
        // Tied to the creation of the table: where the CREATE is refused because the table is
        // there, the three generators are not asked for again.
        for (const char* g : {"CAD_FAIXA_CEP_001", "CAD_FAIXA_CEP_002", "CAD_FAIXA_CEP_003"}) {
            m.cria_gerador(s(g));
        }
    }
    // Both detail tables refer to CAD_FAIXA_CEP, so they can only be created after it. SEQ counts
    // within one range of one company, as the primary key shows.
    m.executa_comando_sql(
        s("CREATE TABLE CAD_IT_FAIXA_CEP_FIXO (EMPRESA INTEGER NOT NULL, "
          "FAIXA_CEP INTEGER NOT NULL, SEQ INTEGER NOT NULL, UNIDADE VARCHAR(3) NOT NULL, "
          "QUANTIDADE DOUBLE PRECISION, VALOR_FIXO DOUBLE PRECISION, FOREIGN KEY (EMPRESA, "
          "FAIXA_CEP) REFERENCES CAD_FAIXA_CEP (EMPRESA, CADASTRO), PRIMARY KEY (EMPRESA, "
          "FAIXA_CEP, SEQ))"));
    // Has no QUANTIDADE, unlike the fixed table: a row here gives only a value for a unit.
    m.executa_comando_sql(
        s("CREATE TABLE CAD_IT_FAIXA_CEP_EXCEDENTE (EMPRESA INTEGER NOT NULL, "
          "FAIXA_CEP INTEGER NOT NULL, SEQ INTEGER NOT NULL, UNIDADE VARCHAR(3) NOT NULL, "
          "VALOR_EXCEDENTE DOUBLE PRECISION, FOREIGN KEY (EMPRESA, FAIXA_CEP) REFERENCES "
          "CAD_FAIXA_CEP (EMPRESA, CADASTRO), PRIMARY KEY (EMPRESA, FAIXA_CEP, SEQ))"));
    m.registra_tela_sistema(s("frmcad_faixa_cep"), s("CADASTRO DE FAIXA DE CEP"), 3, 1, false,
                            false, s("Retaguarda"));
    // These go on the invoice-link table that the 2018-12 step creates, so that step has to come
    // before this one. Series and number together name a transport document.
    campo(m, "MOV_IT_RECEBIMENTO_MERCAD_NOTA", "SERIE_CONHECIMENTO", "INTEGER");
    campo(m, "MOV_IT_RECEBIMENTO_MERCAD_NOTA", "NUMERO_CONHECIMENTO", "INTEGER");
    cria_trigger_cad_faixa_cep_001(m);
}

void atualiza_especifico_2019_04(MotorAtualizacao& m) {
    campo(m, "MOV_RECEBIMENTO_MERCADORIA", "TOMADOR", "INTEGER");
    // The fill depends on the result of the add: on a repeated run, where the column is not added
    // again, the service types entered since then are not set back to "Normal".
    if (m.adiciona_campo_tabela(s("TIPO_SERVICO_CTE"), s("MOV_RECEBIMENTO_MERCADORIA"),
                                s("VARCHAR"), s("30"), QString(), QString())) {
        // Firebird does not let a column be used in an UPDATE before the change that adds it is
        // committed.
        m.confirma_alteracoes_pendentes();
        m.atualiza_campo_tabela(s("TIPO_SERVICO_CTE"), s("MOV_RECEBIMENTO_MERCADORIA"), s("Normal"),
                                QString());
    }
}

void atualiza_especifico_2019_05(MotorAtualizacao& m) {
    // The rows already stored get 0 and the screen gets its new title together, both only when
    // this column was added; a title changed later is not overwritten by a repeated run.
    if (m.adiciona_campo_tabela(s("PERCENTUAL_FIXO"), s("CAD_FAIXA_CEP"), s("DOUBLE PRECISION"),
                                QString(), QString(), QString())) {
        m.confirma_alteracoes_pendentes();
        m.atualiza_campo_tabela(s("PERCENTUAL_FIXO"), s("CAD_FAIXA_CEP"), s("0"), QString());
        m.executa_comando_sql(
            s("UPDATE CAD_TELA_SISTEMA SET DESCRICAO = 'CADASTRO DE REGRAS DE "
              "CÁLCULO DO TRANSPORTE' WHERE NOME = 'frmcad_faixa_cep'"));
    }
    if (m.adiciona_campo_tabela(s("TRANSP_REDESPACHO"), s("MOV_CONTROLE_CARREGAMENTO"),
                                s("INTEGER"), QString(), QString(), QString())) {
        m.confirma_alteracoes_pendentes();
        // The key is CADASTRO alone, because persons are not kept per company; the invoice key
        // further down has to carry EMPRESA as well. The commit above comes first so that the key
        // finds its column.
        m.adiciona_chave_estrangeira(s("TRANSP_REDESPACHO"), s("MOV_CONTROLE_CARREGAMENTO"),
                                     s("CADASTRO"), s("CAD_PESSOA"));
    }
    // PRODUTO may be null, and a foreign key with a null part is not checked, so a line can hold a
    // bar code without a known product. A line that leaves QUANTIDADE out counts as 1.
    m.executa_comando_sql(
        s("CREATE TABLE MOV_IT_CONTROLE_CARREG_PROD (EMPRESA INTEGER NOT NULL, "
          "NUMERO INTEGER NOT NULL, SEQ INTEGER NOT NULL, PRODUTO INTEGER, "
          "CODIGO_BARRA VARCHAR(30), QUANTIDADE_CAIXA INTEGER, UNIDADES_CAIXA DOUBLE PRECISION, "
          "QUANTIDADE DOUBLE PRECISION DEFAULT 1 NOT NULL, VOLUME DOUBLE PRECISION, "
          "VOLUMES_PRODUTO INTEGER, CODIGO_BARRA_2 VARCHAR(50), FOREIGN KEY (EMPRESA, NUMERO) "
          "REFERENCES MOV_CONTROLE_CARREGAMENTO (EMPRESA, NUMERO), FOREIGN KEY (EMPRESA, "
          "PRODUTO) REFERENCES CAD_PRODUTO (EMPRESA, CADASTRO), PRIMARY KEY (EMPRESA, NUMERO, "
          "SEQ))"));
    campo(m, "CAD_PRODUTO", "USA_CODIGO_BARRA_CARREGAMENTO", "VARCHAR", "1");
    if (m.adiciona_campo_tabela(s("NUMERO_NOTA_COMPRA"), s("MOV_IT_CONTROLE_CARREGAMENTO"),
                                s("INTEGER"), QString(), QString(), QString())) {
        m.confirma_alteracoes_pendentes();
        // The lines already on a load have no purchase invoice: the new column is null in them,
        // which the key lets pass, so no value is filled in first. The two column lists must keep
        // the same order.
        m.adiciona_chave_estrangeira(s("EMPRESA,NUMERO_NOTA_COMPRA"),
                                     s("MOV_IT_CONTROLE_CARREGAMENTO"), s("EMPRESA,NUMERO"),
                                     s("MOV_NOTA_FISCAL_COMPRA"));
    }
    // The table as created above already allows a null product; this changes something only where
    // it was there before with the column mandatory.
    m.executa_comando_sql(
        s("UPDATE RDB$RELATION_FIELDS SET RDB$NULL_FLAG = NULL WHERE RDB$FIELD_NAME = 'PRODUTO' "
          "AND RDB$RELATION_NAME = 'MOV_IT_CONTROLE_CARREG_PROD'"));
    // A purchase invoice on a load names no sales invoice: the key to the sales invoices goes,
    // found by what it is (its number differs from database to database).
    m.registra_restricao_numerada(
        {s("MOV_IT_CONTROLE_CARREGAMENTO"),
         s("INTEG_1838"),
         s("FOREIGN KEY"),
         {s("EMPRESA"), s("SERIE_NOTA_FISCAL"), s("NUMERO_NOTA_FISCAL")}});
    // Must follow the registration above, which ties this name to the key over those three
    // columns. Sent without it, the number could belong to another constraint or to none.
    m.executa_comando_sql(s("ALTER TABLE MOV_IT_CONTROLE_CARREGAMENTO DROP CONSTRAINT INTEG_1838"));
    // With the key gone both columns also become optional, so a line may carry NUMERO_NOTA_COMPRA
    // alone.
    for (const char* c : {"SERIE_NOTA_FISCAL", "NUMERO_NOTA_FISCAL"}) {
        m.executa_comando_sql(QStringLiteral("UPDATE RDB$RELATION_FIELDS SET RDB$NULL_FLAG = NULL "
                                             "WHERE RDB$FIELD_NAME = '%1' AND RDB$RELATION_NAME = "
                                             "'MOV_IT_CONTROLE_CARREGAMENTO'")
                                  .arg(s(c)));
    }
    // Widens the 30 characters given at creation to 44, also where the table was there before; the
    // 2019-08 step takes the same column to 45.
    m.altera_tipo_campo(s("CODIGO_BARRA"), s("MOV_IT_CONTROLE_CARREG_PROD"), s("VARCHAR"), s("44"));
    campo(m, "MOV_IT_CONTROLE_CARREG_PROD", "SERIE_NOTA_COMPRA", "INTEGER");
    campo(m, "MOV_IT_CONTROLE_CARREG_PROD", "NUMERO_NOTA_COMPRA", "INTEGER");
}

void atualiza_especifico_2019_07(MotorAtualizacao& m) {
    // The occurrences go with their invoice: without the cascade an invoice that had any
    // delivery occurrence could never be deleted again.
    m.executa_comando_sql(
        s("CREATE TABLE MOV_IT_NOTA_COMPRA_ENTREGA (EMPRESA INTEGER NOT NULL, "
          "NUMERO INTEGER NOT NULL, NUMERO_NOTA_COMPRA INTEGER NOT NULL, DATA_HORA TIMESTAMP, "
          "OCORRENCIA_TRANSPORTE VARCHAR(30), USUARIO_SISTEMA INTEGER, PRIMARY KEY (EMPRESA, "
          "NUMERO), FOREIGN KEY (EMPRESA, USUARIO_SISTEMA) REFERENCES CAD_USUARIO_SISTEMA "
          "(EMPRESA, CADASTRO), FOREIGN KEY (EMPRESA, NUMERO_NOTA_COMPRA) REFERENCES "
          "MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO) ON DELETE CASCADE)"));
    // As wide as OCORRENCIA_TRANSPORTE above, so an occurrence's text fits the invoice's status
    // without being cut.
    campo(m, "MOV_NOTA_FISCAL_COMPRA", "STATUS_ENTREGA", "VARCHAR", "30");
    m.cria_gerador(s("MOV_IT_NOTA_COMPRA_ENTREGA_001"));
    m.registra_tela_sistema(s("frmmov_nota_fiscal_compra_controle_entrega"),
                            s("NOTA FISCAL DE COMPRA - CONTROLE DE ENTREGAS"), 3, 3, false, false,
                            s("Retaguarda"));
    // The 2018-12 step created this column with 33 characters, so it has to have run already.
    m.altera_tipo_campo(s("CODIGO_BARRA_LIDO"), s("MOV_IT_RECEBIMENTO_MERCADORIA"), s("VARCHAR"),
                        s("45"));
}

void atualiza_especifico_2019_08(MotorAtualizacao& m) {
    cria_procedure_pro_lista_numeros(m);
    m.altera_tipo_campo(s("CODIGO_BARRA"), s("MOV_IT_CONTROLE_CARREG_PROD"), s("VARCHAR"), s("45"));
    // The programmed date and period are added to the occurrence and to the invoice with the same
    // types and width, so values can pass between them unchanged.
    campo(m, "MOV_IT_NOTA_COMPRA_ENTREGA", "DATA_ENTREGA_PROGRAMADA", "DATE");
    campo(m, "MOV_IT_NOTA_COMPRA_ENTREGA", "PERIODO_ENTREGA_PROGRAMADA", "VARCHAR", "10");
    campo(m, "MOV_NOTA_FISCAL_COMPRA", "DATA_ENTREGA_PROGRAMADA", "DATE");
    campo(m, "MOV_NOTA_FISCAL_COMPRA", "PERIODO_ENTREGA_PROGRAMADA", "VARCHAR", "10");
    // Makes the four columns above visible before the trigger is sent: Firebird refuses a trigger
    // text naming a column it does not find.
    m.confirma_alteracoes_pendentes();
    cria_trigger_mov_it_nota_compra_entrega_02(m);
    campo(m, "MOV_NOTA_FISCAL_COMPRA", "FONE_01_DESTINATARIO", "VARCHAR", "15");
    campo(m, "MOV_NOTA_FISCAL_COMPRA", "ENDERECO_DESTINATARIO", "VARCHAR", "50");
    campo(m, "MOV_NOTA_FISCAL_COMPRA", "NUMERO_ENDERECO_DESTINATARIO", "VARCHAR", "10");
    campo(m, "MOV_NOTA_FISCAL_COMPRA", "BAIRRO_DESTINATARIO", "VARCHAR", "50");
    // The city is held as a number, unlike the other recipient columns, which are plain text.
    campo(m, "MOV_NOTA_FISCAL_COMPRA", "CIDADE_DESTINATARIO", "INTEGER");
    m.registra_tela_sistema(s("frmmov_conhecimento_transporte_gerar_faturas"),
                            s("GERAR FATURAS - CONHECIMENTO DE TRANSPORTES"), 3, 3, false, false,
                            s("Retaguarda"));
    // The generator belongs to the new table: where the CREATE is refused, it is not asked for
    // again.
    if (m.executa_comando_sql(
            s("CREATE TABLE MOV_CONHECIMENTO_FATURA (EMPRESA INTEGER NOT NULL, "
              "NUMERO INTEGER NOT NULL, DATA_HORA TIMESTAMP, DATA_INICIAL DATE, DATA_FINAL DATE, "
              "TOMADOR INTEGER, USUARIO_SISTEMA INTEGER, FILTRO VARCHAR(200), "
              "TOTAL DOUBLE PRECISION, OBSERVACAO BLOB, STATUS VARCHAR(30), PRIMARY KEY "
              "(EMPRESA, NUMERO), FOREIGN KEY (TOMADOR) REFERENCES CAD_PESSOA (CADASTRO), "
              "FOREIGN KEY (EMPRESA, USUARIO_SISTEMA) REFERENCES CAD_USUARIO_SISTEMA (EMPRESA, "
              "CADASTRO))"))) {
        m.cria_gerador(s("MOV_CONHECIMENTO_FATURA_001"));
    }
    // The key over company, series and number refers to the transport document: one named in a
    // line here cannot be deleted before that line.
    m.executa_comando_sql(
        s("CREATE TABLE MOV_IT_CONHECIMENTO_FATURA (EMPRESA INTEGER NOT NULL, "
          "NUMERO INTEGER NOT NULL, SEQ INTEGER NOT NULL, SERIE_CONHECIMENTO_TRANSPORTE INTEGER, "
          "NUMERO_CONHECIMENTO_TRANSPORTE INTEGER, VALOR DOUBLE PRECISION, PRIMARY KEY (EMPRESA, "
          "NUMERO, SEQ), FOREIGN KEY (EMPRESA, SERIE_CONHECIMENTO_TRANSPORTE, "
          "NUMERO_CONHECIMENTO_TRANSPORTE) REFERENCES MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, "
          "SERIE, NUMERO))"));
    cria_trigger_mov_contas_receber_09(m);
    // Drives the loop below, one row per new column of CAD_FAIXA_CEP. An empty `tamanho` is for
    // types that take no length; `valor` is the starting value as text.
    struct Coluna {
        const char* nome;
        const char* tipo;
        const char* tamanho;
        const char* valor;  // nullptr: a key to the value types instead
    } const colunas[] = {
        {"TIPO_VALOR_COLETA", "INTEGER", "", nullptr},
        {"VALOR_ADICIONAL_COLETA", "DOUBLE PRECISION", "", "0"},
        {"PERCENTUAL_ADICIONAL_COLETA", "DOUBLE PRECISION", "", "0"},
        {"CLONA_VALORES_CTE_COLETA", "VARCHAR", "1", "1"},
        {"TIPO_VALOR_REENTREGA", "INTEGER", "", nullptr},
        {"VALOR_ADICIONAL_REENTREGA", "DOUBLE PRECISION", "", "0"},
        {"PERCENTUAL_ADICIONAL_REENTREGA", "DOUBLE PRECISION", "", "0"},
        {"CLONA_VALORES_CTE_REENTREGA", "VARCHAR", "1", "1"},
    };
    for (const auto& c : colunas) {
        // A column that was not added is passed over whole, neither filled nor keyed, so rules
        // already edited keep their values; the remaining columns are still tried.
        if (!m.adiciona_campo_tabela(s(c.nome), s("CAD_FAIXA_CEP"), s(c.tipo), s(c.tamanho),
                                     QString(), QString())) {
            continue;
        }
        m.confirma_alteracoes_pendentes();
        // Tests the pointer, not the text, so "0" counts as a value. VALOR_ADICIONAL_COLETA is
        // filled with 0 and CLONA_VALORES_CTE_COLETA with 1, while TIPO_VALOR_COLETA has nullptr
        // and gets the foreign key instead.
        if (c.valor) {
            m.atualiza_campo_tabela(s(c.nome), s("CAD_FAIXA_CEP"), s(c.valor), QString());
        } else {
            m.adiciona_chave_estrangeira(s(c.nome), s("CAD_FAIXA_CEP"), s("CADASTRO"),
                                         s("CAD_CONHECIMENTO_TIPO_VALOR"));
        }
    }
}

// Takes back the two value-type columns that the 2019-08 step adds with their keys; the other six
// stay. The order of the two steps matters: run after this one, the earlier step would add both
// columns again.
void atualiza_especifico_2019_09(MotorAtualizacao& m) {
    m.exclui_campo_tabela(s("TIPO_VALOR_COLETA"), s("CAD_FAIXA_CEP"));
    m.exclui_campo_tabela(s("TIPO_VALOR_REENTREGA"), s("CAD_FAIXA_CEP"));
}

}  // namespace zx
