/*
 * Sends one stored service order to its customer as a PDF attachment. The customer's name and
 * address are read from the database by order number, the report library writes the PDF into the
 * local temporary folder, and envia_email gets the subject, the body and that file. The session
 * datasets of the company and the user supply the layout choice and the signature. The order of
 * steps matters: the old PDF is removed before the library runs, and the new one is checked before
 * the mail is composed.
 */
#include "service_orders/email_ordem_servico.h"

#include "app/udm.h"
#include "common/biblioteca_relatorios.h"
#include "common/envio_email.h"
#include "common/mensagens.h"
#include "common/pasta_temporaria_servidor.h"
#include "common/uglobal.h"
#include "platform/db/statement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

namespace zx::ordem_servico {
namespace {

// Gives an empty text when the dataset is closed or lacks the column, so the comparisons with "1"
// and "2" below then fail and the mail goes out plain and unsigned.
QString linha_sessao_email(db::ClientDataSet& linha, const char* coluna) {
    const db::Field* f = linha.active() ? linha.findField(coluna) : nullptr;
    return f ? f->asString() : QString();
}

QString empresa_email_os(const char* coluna) {
    return linha_sessao_email(dm->qryempresa, coluna);
}

QString usuario_email_os(const char* coluna) {
    return linha_sessao_email(dm->qryusuario_sistema, coluna);
}

// The message to the customer: greeting, the order named, and the company's and the user's
// signature when the company's layout asks for it. `marca` ends the lines of the HTML layout.
QString corpo_email_ordem_servico(int numero, const QString& nome_cliente, bool html) {
    const QString marca = html ? QStringLiteral("<br />") : QString();
    const QString fim = QStringLiteral("\r\n");
    QString corpo = QStringLiteral("Prezado Cliente.: ") + nome_cliente + marca + marca + fim +
                    QLatin1Char('\n') +
                    QStringLiteral("Você está Recebendo a Ordem de Serviço Nº ") +
                    QString::number(numero) + QStringLiteral(" da ") + empresa_email_os("NOME") +
                    marca + marca + fim + QLatin1Char('\n');
    const QLatin1String sim("2");
    // Layout "2" signs regardless; layout "1" signs unless USA_ASS_EMAIL_PERSONALIZADA is "2";
    // with another value the body ends after the order's line.
    const QString layout = empresa_email_os("USA_LAYOUT_ESPECIFICO_EMAIL_NF");
    if (layout == sim ||
        (layout == QLatin1String("1") && empresa_email_os("USA_ASS_EMAIL_PERSONALIZADA") != sim)) {
        // The phone and the fax when they hold digits: an empty masked fax stays out.
        corpo += assinatura_empresa_email(&empresa_email_os, marca + fim, false, true) + marca +
                 marca + fim + QLatin1Char('\n') + usuario_email_os("NOME") + marca + fim +
                 usuario_email_os("DESCRICAO_DEPARTAMENTO_EMPRESA") + marca + fim;
    }
    return corpo;
}

}  // namespace

ResultadoEmailOrdemServico envia_email_ordem_servico(QWidget* /*pai*/, int numero,
                                                     std::chrono::milliseconds pausa) {
    if (numero < 1) {
        mostra_mensagem(
            QStringLiteral("Não Existem Ordens de Serviço a serem Enviadas. Verifique..."));
        return ResultadoEmailOrdemServico::Recusado;
    }
    QString nome, email;
    {
        // The outer join keeps an order whose customer row is missing: it comes back with null
        // name and e-mail and is refused further down as a customer without e-mail. No row at all
        // means that this company has no such order. The inner block ends the statement's life
        // before the question is shown.
        db::Statement st(dm->Firebird, R"sql(SELECT P.NOME, P.EMAIL FROM MOV_ORDEM_SERVICO O
LEFT OUTER JOIN CAD_PESSOA P ON P.CADASTRO = O.CLIENTE
WHERE O.EMPRESA = :EMPRESA AND O.NUMERO = :NUMERO)sql");
        st.param("EMPRESA") = empresa_atual;
        st.param("NUMERO") = numero;
        st.execute();
        if (!st.next()) {
            mostra_mensagem(QStringLiteral(
                "Nº da Ordem de Serviço não Informado ou Inexistente. Verifique..."));
            return ResultadoEmailOrdemServico::Recusado;
        }
        nome = st.field(0).isNull() ? QString() : st.field(0).asString();
        email = st.field(1).isNull() ? QString() : st.field(1).asString().trimmed();
    }
    if (!mostra_confirmacao(QStringLiteral("Desejas Enviar a Ordem de Serviço por Email ?"))) {
        return ResultadoEmailOrdemServico::Desistiu;
    }
    if (email.isEmpty()) {
        mostra_mensagem(QStringLiteral("E-mail do Cliente não Informado. Verifique..."));
        return ResultadoEmailOrdemServico::Recusado;
    }
    // The library writes into the same folder: both ends name it through one routine.
    const QString pasta = confere_pasta_temporaria_local();
    if (pasta.isEmpty()) {
        return ResultadoEmailOrdemServico::Recusado;
    }
    const QString anexo = QDir(pasta).filePath(QStringLiteral("Ordem_Servico_%1.pdf").arg(numero));
    // A file left by an earlier send must not go out in place of this one.
    QFile::remove(anexo);
    // Nothing is read back from this call, so the file found after the pause is the only sign that
    // the library did its work.
    chama_dll_relatorios<imprime_ordem_servico_oficina_mecanica_t>(
        "imprime_ordem_servico_oficina_mecanica", "2", empresa_atual, numero, usuario_logado);
    QCoreApplication::processEvents();
    if (pausa.count() > 0) {
        QThread::msleep(static_cast<unsigned long>(pausa.count()));
    }
    if (!confere_anexo_email(anexo)) {
        return ResultadoEmailOrdemServico::Recusado;
    }
    // The column that makes the body use HTML line breaks must also pick the format given to
    // envia_email, or the breaks would reach the customer as plain text.
    const bool html = empresa_email_os("USA_LAYOUT_ESPECIFICO_EMAIL_NF") == QLatin1String("2");
    const bool enviado = envia_email(dm->Firebird,
                                     QStringLiteral("Ordem de Serviço Nº ") +
                                         completa_zeros_esquerda(QString::number(numero), 6),
                                     corpo_email_ordem_servico(numero, nome, html),
                                     html ? QStringLiteral("HTML") : QStringLiteral("Normal"),
                                     QStringLiteral("Ordem de Serviço"), {email}, {anexo});
    return enviado ? ResultadoEmailOrdemServico::Enviado : ResultadoEmailOrdemServico::Recusado;
}

}  // namespace zx::ordem_servico
