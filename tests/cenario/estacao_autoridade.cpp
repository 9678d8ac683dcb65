#include "cenario/estacao_autoridade.h"

#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/uglobal.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/config/configuracao_componentes.h"
#include "fiscal/nfe/nfe.h"
#include "fiscal/nfe/nfe_webservices.h"
#include "sales/gerenciar_nfe.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>

namespace zx::test::cenario {

bool haAutoridade() {
    return !qEnvironmentVariableIsEmpty(kProgramaFiscal);
}

void preparaAutoridade() {
    if (!haAutoridade()) {
        return;
    }
    diretorio_programa = qEnvironmentVariable(kProgramaFiscal);
    // The company's NF-e folder is the server's, shared by every workstation.
    diretorio_servidor = qEnvironmentVariable(kPastaServidor);
    registra_telas_vendas();
    carrega_dados_sessao();
    fiscal::instala_componentes_fiscais();
    fiscal::TZxNFe& nfe = fiscal::componentes_fiscais().ZxNFe1;
    // The simulator answers a receipt at once; the clerk's wait between queries would only idle.
    nfe.WebServices().RetRecepcao.Espera = [](unsigned) {};
    // It checks every signature with xmlsec1, and the slow replies come on top.
    nfe.Configuracoes().WebServices().DefineTimeOut(120000);
}

QStringList enviaNotasGeradas(QString& inesperadas) {
    modelo_documento_fiscal = QStringLiteral("NFe");
    auto j = criaTela(QStringLiteral("frmmov_nota_fiscal_venda_gerenciar_nfe"));
    if (!j) {
        inesperadas = QStringLiteral("the NF-e management window did not open");
        return {};
    }
    j->show();
    QCoreApplication::processEvents();
    mensagens();
    Driver d(j.get());
    messages().answers = {true};  // send; then neither printing nor the customer's notice
    d.clica(QStringLiteral("btnenviar"));
    messages().answers.clear();
    const QStringList vistas = mensagens();
    QStringList outras;
    for (const QString& m : vistas) {
        const bool esperada =
            m.startsWith(QStringLiteral(
                "Confirmação: Desejas Realmente Enviar a(s) Nota(s) Fiscal(is) do Lote Nº ")) ||
            m.startsWith(QStringLiteral(
                "Confirmação: Desejas Imprimir a(s) Nota(s) Fiscal(is) do Lote Nº ")) ||
            m == QStringLiteral("Confirmação: Desejas Enviar o Comunicado da NFe ao Cliente ?") ||
            // Another workstation sent them first.
            m.endsWith(
                QStringLiteral("Não existem Notas Fiscais a serem enviadas. Verifique...")) ||
            // The authority refusing or out of reach: they stay generated.
            m.contains(QStringLiteral("Erro ao enviar as notas fiscais: \n\n")) ||
            (m.contains(QStringLiteral("Erro ao enviar as seguintes notas fiscais: \n\n")) &&
             m.contains(QStringLiteral("ao comunicar com o webservice"))) ||
            // Another workstation claimed an invoice's row in the moment between this send
            // letting it go and writing it: authorised all the same, its row written by that
            // workstation (the authority answers that it has it already).
            m.contains(QStringLiteral("Aguarde a Liberação do Registro")) ||
            // Another workstation's save held a row the authorisation moves (a product's stock)
            // past the save's wait: nothing stored, written by the next send in the same way.
            m.contains(QStringLiteral("Tente Gravar Novamente"));
        if (!esperada) {
            outras << m;
        }
    }
    inesperadas = outras.join(QStringLiteral(" / "));
    j->reject();
    mensagens();
    return vistas;
}

}  // namespace zx::test::cenario
