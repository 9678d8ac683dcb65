// 2017-08: the stamp of the last update, wider customer order numbers, first-access, automatic
// invoice and urgent switches, the promotion table's site price table as an integer.
// 2017-09: NOTFIS sending and guarantor of persons, item references in NF-e and the update
// server's FTP settings.

#include "database/migrations/lote_cauda.h"
#include "database/migrations/passos_mensais_2017_2018.h"

#include "common/metadados_banco.h"
#include "database/server_logic/instaladores_servidor.h"

#include <QDir>
#include <QSettings>

namespace zx {

using namespace migracao;

namespace {

QString ajuste_ftp(const char* chave, const char* padrao) {
    const QString env = qEnvironmentVariable("ZX_SECURITY_SETTINGS");
    const QString arquivo =
        env.isEmpty() ? QDir::homePath() + QStringLiteral("/.config/zentorix/seguranca.conf") : env;
    QSettings s(arquivo, QSettings::IniFormat);
    return s
        .value(QStringLiteral("AtualizacaoFtp/") + QLatin1String(chave),
               QString::fromLatin1(padrao))
        .toString();
}

int tamanho(MotorAtualizacao& m, const char* tabela, const char* coluna) {
    m.confirma_alteracoes_pendentes();
    return obtem_tamanho_campo(m.principal(), QString::fromLatin1(coluna),
                               QString::fromLatin1(tabela));
}

// A value read at run time, set on every row.
Unidade atualiza_com(const char* tabela, const char* coluna, QString (*valor)()) {
    const QString t = QString::fromLatin1(tabela), c = QString::fromLatin1(coluna);
    return Unidade::chamada([=](MotorAtualizacao& m) {
        m.atualiza_campo_tabela(c, t, valor(), QString());
        return true;
    });
}

}  // namespace

QString diretorio_ftp_atualizacao() {
    return ajuste_ftp("Diretorio", "/atualizacoes/zentorix/");
}

QString usuario_ftp_atualizacao() {
    return ajuste_ftp("Usuario", "emVudG9yaXg=");
}

QString senha_ftp_atualizacao() {
    return ajuste_ftp("Senha", "Wk9xTnB3cVk=");
}

void atualiza_banco_2017_08(MotorAtualizacao& m) {
    m.executa_lote({
        campo("PARAMETRO_SISTEMA", "ULTIMA_ATUALIZACAO_ANO", "INTEGER", "", "", false),
        campo("PARAMETRO_SISTEMA", "ULTIMA_ATUALIZACAO_MES", "INTEGER", "", "", false),
        // Only the sales-order column is measured; the item column follows it.
        Unidade::bloco(
            [](MotorAtualizacao& m) {
                const int n = tamanho(m, "MOV_PEDIDO_VENDA", "NUMERO_ORDEM_COMPRA");
                return n == 15 || n == 25;
            },
            {altera_tipo("MOV_PEDIDO_VENDA", "NUMERO_ORDEM_COMPRA", "VARCHAR", "80"),
             altera_tipo("MOV_IT_PEDIDO_COMPRA", "NUMERO_ORDEM_COMPRA", "VARCHAR", "80")}),
        campo("CAD_USUARIO_SISTEMA", "CONFIGURAR_PRIMEIRO_ACESSO", "VARCHAR", "1", "", false,
              {atualiza("CAD_USUARIO_SISTEMA", "CONFIGURAR_PRIMEIRO_ACESSO", "1")}),
        campo("CAD_EMPRESA", "EMAIL_XML_GERAR_NFE", "VARCHAR", "1", "", false,
              {atualiza("CAD_EMPRESA", "EMAIL_XML_GERAR_NFE", "1")}),
        Unidade::chamada(cria_trigger_cad_pessoa_03),
        campo("CAD_LEMBRETE", "URGENTE", "VARCHAR", "1", "", false,
              {atualiza("CAD_LEMBRETE", "URGENTE", "1")}),
        // The one-character site price table becomes an integer through a temporary column.
        // The old column is dropped only once its values are in the temporary one, the values
        // come back only into the new column, and the temporary one goes only once they are
        // back: a refused copy or a text that is no integer keeps them where they stand.
        Unidade::bloco(
            [](MotorAtualizacao& m) {
                return tamanho(m, "MOV_TABELA_PRECO_PROMOCAO", "TABELA_PRECO_SITE") == 1;
            },
            {campo("MOV_TABELA_PRECO_PROMOCAO", "TABELA_PRECO_SITE_TEMP", "VARCHAR", "1", "",
                   false),
             sql("UPDATE MOV_TABELA_PRECO_PROMOCAO SET TABELA_PRECO_SITE_TEMP = TABELA_PRECO_SITE",
                 {Unidade::chamada(
                     [](MotorAtualizacao& m) {
                         return m.exclui_campo_tabela(QStringLiteral("TABELA_PRECO_SITE"),
                                                      QStringLiteral("MOV_TABELA_PRECO_PROMOCAO"));
                     },
                     {campo("MOV_TABELA_PRECO_PROMOCAO", "TABELA_PRECO_SITE", "INTEGER", "", "",
                            false,
                            {sql("UPDATE MOV_TABELA_PRECO_PROMOCAO SET TABELA_PRECO_SITE = "
                                 "CAST(NULLIF(TRIM(TABELA_PRECO_SITE_TEMP), '') AS INTEGER)",
                                 {exclui_coluna("MOV_TABELA_PRECO_PROMOCAO",
                                                "TABELA_PRECO_SITE_TEMP")})})})})}),
        indice("IDX_CNPJ_CPF_CAD_PESSOA", "CAD_PESSOA", "CNPJ_CPF"),
        Unidade::chamada(cria_trigger_mov_tabela_preco_promocao_01),
    });
}

void atualiza_banco_2017_09(MotorAtualizacao& m) {
    m.executa_lote({
        campo("CAD_PESSOA", "ENVIO_AUTOMATICO_NOTFIS", "VARCHAR", "1", "", false,
              {atualiza("CAD_PESSOA", "ENVIO_AUTOMATICO_NOTFIS", "1")}),
        campo("CAD_PESSOA", "CLI_AVALISTA", "INTEGER", "", "", false,
              {chave("CLI_AVALISTA", "CAD_PESSOA", "CADASTRO", "CAD_PESSOA")}),
        campo("CAD_EMPRESA", "UTILIZA_REF_ITEM_NFE", "VARCHAR", "1", "", false,
              {atualiza("CAD_EMPRESA", "UTILIZA_REF_ITEM_NFE", "1")}),
        // The address column's arrival sets the folder, not the address.
        campo("PARAMETRO_SISTEMA", "ENDERECO_FTP", "VARCHAR", "50", "", false,
              {atualiza_com("PARAMETRO_SISTEMA", "DIRETORIO_FTP", diretorio_ftp_atualizacao)}),
        campo("PARAMETRO_SISTEMA", "USUARIO_FTP", "VARCHAR", "25", "", false,
              {atualiza_com("PARAMETRO_SISTEMA", "USUARIO_FTP", usuario_ftp_atualizacao)}),
        campo("PARAMETRO_SISTEMA", "SENHA_FTP", "VARCHAR", "25", "", false,
              {atualiza_com("PARAMETRO_SISTEMA", "SENHA_FTP", senha_ftp_atualizacao)}),
        campo("CAD_PESSOA", "FOR_LANCA_PRODUTO_RECEBIMENTO", "INTEGER", "", "", false,
              {atualiza("CAD_PESSOA", "FOR_LANCA_PRODUTO_RECEBIMENTO", "2")}),
    });
}

}  // namespace zx
