#include "core/messagelanguage.h"

#include "core/uilanguage.h"

#include <atomic>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace quilvane {

namespace {
std::atomic<MessageLanguage> language { MessageLanguage::Chinese };

// The C library's own Chinese wording of the errors a file job meets, for machines where no
// Chinese locale is installed.
const char *chineseReason(int code)
{
    switch (code) {
    case EPERM:
        return "不允许的操作";
    case ENOENT:
        return "没有那个文件或目录";
    case EINTR:
        return "被中断的系统调用";
    case EIO:
        return "输入/输出错误";
    case EBADF:
        return "错误的文件描述符";
    case EAGAIN:
        return "资源暂时不可用";
    case ENOMEM:
        return "无法分配内存";
    case EACCES:
        return "权限不够";
    case EBUSY:
        return "设备或资源忙";
    case EEXIST:
        return "文件已存在";
    case EXDEV:
        return "无效的跨设备链接";
    case ENOTDIR:
        return "不是目录";
    case EISDIR:
        return "是一个目录";
    case EINVAL:
        return "无效的参数";
    case ENFILE:
        return "系统中打开的文件过多";
    case EMFILE:
        return "打开的文件过多";
    case ETXTBSY:
        return "文本文件忙";
    case EFBIG:
        return "文件过大";
    case ENOSPC:
        return "设备上没有空间";
    case EROFS:
        return "只读文件系统";
    case EMLINK:
        return "过多的链接";
    case ENAMETOOLONG:
        return "文件名过长";
    case ENOTEMPTY:
        return "目录非空";
    case ELOOP:
        return "符号连接的层数过多";
    case EOPNOTSUPP:
        return "不支持的操作";
    case ESTALE:
        return "过旧的文件控柄";
    case EDQUOT:
        return "超出磁盘限额";
    }
    return nullptr;
}

// strerror under the named locale's messages; null when the locale is not installed.
QString reasonUnder(const char *localeName, int code)
{
    const locale_t locale = ::newlocale(LC_MESSAGES_MASK, localeName, locale_t(nullptr));
    if (!locale)
        return QString();
    const QString reason = QString::fromUtf8(::strerror_l(code, locale));
    ::freelocale(locale);
    return reason;
}
} // namespace

MessageLanguage languageOfLocale()
{
    return systemUiLanguage() == UiLanguage::English ? MessageLanguage::English
                                                     : MessageLanguage::Chinese;
}

MessageLanguage messageLanguage()
{
    return language.load(std::memory_order_relaxed);
}

void setMessageLanguage(MessageLanguage chosen)
{
    language.store(chosen, std::memory_order_relaxed);
}

QString localized(const QString &chinese, const QString &english)
{
    return messageLanguage() == MessageLanguage::Chinese ? chinese : english;
}

QString systemReason(int errorCode)
{
    return systemReason(errorCode, messageLanguage());
}

QString systemReason(int errorCode, MessageLanguage language)
{
    if (language == MessageLanguage::English)
        return reasonUnder("C", errorCode);
    if (const char *reason = chineseReason(errorCode))
        return QString::fromUtf8(reason);
    const QString installed = reasonUnder("zh_CN.UTF-8", errorCode);
    return installed.isEmpty() ? QStringLiteral("系统错误（代码 %1）").arg(errorCode) : installed;
}

} // namespace quilvane
